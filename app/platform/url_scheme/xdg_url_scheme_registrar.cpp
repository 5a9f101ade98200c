#include "platform/url_scheme/xdg_url_scheme_registrar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

const QString kDefaultSection = u"[Default Applications]"_s;

// Desktop-entry quoting rules: inside double quotes, ", `, $ and \ take
// a backslash; then the value's own escape doubles every backslash; % becomes %%.
QString quotedExecArgument(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u"\\"_s, u"\\\\"_s);
    quoted.replace(u"%"_s, u"%%"_s);
    return u'"' + quoted + u'"';
}

std::expected<void, QString> writeAtomically(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return std::unexpected(u"cannot create the folder of "_s + path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::unexpected(u"cannot write "_s + path + u": "_s + file.errorString());
    return {};
}

bool isSectionHeader(const QString &line)
{
    return line.trimmed().startsWith(u'[');
}

} // namespace

XdgUrlSchemeRegistrar XdgUrlSchemeRegistrar::forCurrentUser()
{
    const QString home = QDir::homePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = home + u"/.local/share"_s;
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = home + u"/.config"_s;
    return XdgUrlSchemeRegistrar(dataHome, configHome);
}

XdgUrlSchemeRegistrar::XdgUrlSchemeRegistrar(QString dataHome, QString configHome)
    : m_dataHome(std::move(dataHome))
    , m_configHome(std::move(configHome))
{
}

QString XdgUrlSchemeRegistrar::desktopFileName(const QString &scheme)
{
    return scheme + u"-url-handler.desktop"_s;
}

std::expected<void, QString> XdgUrlSchemeRegistrar::registerScheme(const QString &scheme,
                                                                   const QString &executablePath)
{
    const auto entry = desktopEntryText(scheme, executablePath);
    if (!entry)
        return std::unexpected(entry.error());
    const QString desktopFile = desktopFileName(scheme);
    if (auto written =
            writeAtomically(m_dataHome + u"/applications/"_s + desktopFile, entry->toUtf8());
        !written)
        return written;

    const QString mimeappsPath = m_configHome + u"/mimeapps.list"_s;
    QString mimeapps;
    QFile current(mimeappsPath);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return std::unexpected(u"cannot read "_s + mimeappsPath);
        mimeapps = QString::fromUtf8(current.readAll());
    }
    return writeAtomically(
        mimeappsPath,
        withDefaultHandler(mimeapps, u"x-scheme-handler/"_s + scheme, desktopFile).toUtf8());
}

std::expected<QString, QString> desktopEntryText(const QString &scheme,
                                                 const QString &executablePath)
{
    if (executablePath.isEmpty())
        return std::unexpected(u"the program path is unknown"_s);
    for (const QChar c : executablePath) {
        if (c.category() == QChar::Other_Control)
            return std::unexpected(u"the program path holds a control character"_s);
    }
    return u"[Desktop Entry]\n"
           u"Type=Application\n"
           u"Name=Kelvara\n"
           u"Exec="_s +
           quotedExecArgument(executablePath) +
           u" %u\n"
           u"Terminal=false\n"
           u"NoDisplay=true\n"
           u"MimeType=x-scheme-handler/"_s +
           scheme + u";\n"_s;
}

QString withDefaultHandler(const QString &mimeapps, const QString &mimeType,
                           const QString &desktopFile)
{
    const QString line = mimeType + u'=' + desktopFile;
    QStringList lines = mimeapps.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == kDefaultSection) {
            section = i;
            break;
        }
    }
    if (section < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(kDefaultSection);
        lines.append(line);
        return lines.join(u'\n') + u'\n';
    }
    qsizetype end = section + 1;
    while (end < lines.size() && !isSectionHeader(lines.at(end)))
        ++end;
    for (qsizetype i = section + 1; i < end; ++i) {
        const QString key = lines.at(i).section(u'=', 0, 0).trimmed();
        if (key == mimeType) {
            lines[i] = line;
            return lines.join(u'\n') + u'\n';
        }
    }
    lines.insert(section + 1, line);
    return lines.join(u'\n') + u'\n';
}

} // namespace kelvara::platform
