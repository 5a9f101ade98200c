#include "platform/url_scheme/xdg_url_scheme_registrar.h"

#include "base/files/atomic_file.h"

#include <QDir>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

constexpr char kDefaultSection[] = "[Default Applications]";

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

// A list of some hundred types is a few kilobytes; a bigger file is not one to edit.
constexpr qint64 kMaxMimeappsBytes = qint64{1024} * 1024;

// UTF-8 without control characters besides tabs and line ends: what the desktop reads.
bool isPlainText(const QByteArray &bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7f)
            return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded)
    return !decoder.hasError();
}

// A line of the file without its line end.
QByteArray lineAt(const QByteArray &text, qsizetype begin, qsizetype end)
{
    return text.sliced(begin, end - begin).trimmed();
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
    const QString desktopPath = m_dataHome + u"/applications/"_s + desktopFile;
    const QString mimeappsPath = m_configHome + u"/mimeapps.list"_s;
    for (const QString &path : {mimeappsPath, desktopPath}) {
        if (const QString reason = readOnlyReason(path); !reason.isEmpty())
            return std::unexpected(path + u" is "_s + reason);
    }
    // mimeapps.list is the desktop's: anything there but a text file of this user is left be.
    const auto current = readUserFileIfExists(mimeappsPath, kMaxMimeappsBytes);
    if (!current)
        return std::unexpected(current.error());
    const QByteArray before = current->value_or(QByteArray());
    if (!isPlainText(before))
        return std::unexpected(mimeappsPath + u" is not text"_s);
    const QByteArray after =
        withDefaultHandler(before, "x-scheme-handler/" + scheme.toUtf8(), desktopFile.toUtf8());

    // The desktop entry is ours: what stands at its place is moved aside, as for a state file.
    if (auto cleared = clearPlaceForOwnFile(desktopPath); !cleared)
        return cleared;
    if (auto written = replaceFileAtomically(desktopPath, entry->toUtf8(), 0644); !written)
        return written;
    if (current->has_value() && after == before)
        return {};
    return replaceFileAtomically(mimeappsPath, after, 0644);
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

QByteArray withDefaultHandler(const QByteArray &mimeapps, const QByteArray &mimeType,
                              const QByteArray &desktopFile)
{
    const QByteArray line = mimeType + '=' + desktopFile;
    // New lines end as the file's first one does.
    const qsizetype firstEnd = mimeapps.indexOf('\n');
    const QByteArray eol = firstEnd > 0 && mimeapps.at(firstEnd - 1) == '\r' ? "\r\n" : "\n";

    qsizetype afterHeader = -1; // where the lines of [Default Applications] begin
    for (qsizetype begin = 0; begin < mimeapps.size();) {
        const qsizetype newline = mimeapps.indexOf('\n', begin);
        const qsizetype next = newline < 0 ? mimeapps.size() : newline + 1;
        qsizetype end = newline < 0 ? mimeapps.size() : newline;
        if (end > begin && mimeapps.at(end - 1) == '\r')
            --end;
        const QByteArray text = lineAt(mimeapps, begin, end);
        if (text.startsWith('[')) {
            if (afterHeader >= 0)
                break;
            if (text == kDefaultSection)
                afterHeader = next;
        } else if (afterHeader >= 0) {
            const qsizetype equals = text.indexOf('=');
            if (equals >= 0 && text.first(equals).trimmed() == mimeType) {
                if (text.sliced(equals + 1).trimmed() == desktopFile)
                    return mimeapps;
                return mimeapps.first(begin) + line + mimeapps.sliced(end);
            }
        }
        begin = next;
    }
    if (afterHeader >= 0) {
        const bool headerEnded = afterHeader > 0 && mimeapps.at(afterHeader - 1) == '\n';
        return mimeapps.first(afterHeader) + (headerEnded ? QByteArray() : eol) + line + eol +
               mimeapps.sliced(afterHeader);
    }
    QByteArray result = mimeapps;
    if (!result.isEmpty()) {
        if (!result.endsWith('\n'))
            result += eol;
        // A blank line between the sections, unless the file ends with one.
        const qsizetype lastBegin = result.lastIndexOf('\n', result.size() - 2) + 1;
        if (!lineAt(result, lastBegin, result.size()).isEmpty())
            result += eol;
    }
    return result + kDefaultSection + eol + line + eol;
}

} // namespace kelvara::platform
