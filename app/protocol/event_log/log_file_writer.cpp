#include "protocol/event_log/log_file_writer.h"

#include "base/values/json_form.h"
#include "protocol/event_log/log_model.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

Q_LOGGING_CATEGORY(lcLogExport, "kelvara.events.export")

constexpr int kMaxNameTries = 1000;

QString numbered(const QString &name, int attempt)
{
    if (attempt == 1)
        return name;
    return name.chopped(4) + u"_%1.txt"_s.arg(attempt);
}

// The JSON token of each name an enum reads, and of the name it falls back to: the record's
// own serialisation, made once.
template <class E> class EnumTokens {
public:
    EnumTokens()
    {
        for (const auto &member : values::enumWireMembers<E>())
            m_tokens.insert(QString::fromUtf8(member.name.data(), qsizetype(member.name.size())),
                            QByteArray::fromStdString(values::toJsonValue(member.value).dump()));
        m_fallback = QByteArray::fromStdString(
            values::toJsonValue(kelvaraEnumFallback(values::Tag<E>{})).dump());
    }
    [[nodiscard]] const QByteArray &of(const QString &name) const
    {
        const auto found = m_tokens.constFind(name);
        return found == m_tokens.cend() ? m_fallback : *found;
    }

private:
    QHash<QString, QByteArray> m_tokens;
    QByteArray m_fallback;
};

// A JSON string as the serialiser writes it: UTF-8 kept, quotes, backslashes and control
// characters escaped.
void appendJsonString(QByteArray &out, const QString &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendOptionalString(QByteArray &out, const std::optional<QString> &text)
{
    if (text)
        appendJsonString(out, *text);
    else
        out += "null";
}

} // namespace

void appendLogRowJson(QByteArray &out, const core::LogSqlModel &row)
{
    static const EnumTokens<LogEventType> events;
    static const EnumTokens<LogType> levels;
    // Rows come in bursts within one moment: its text is made once for them.
    thread_local QDateTime lastAt;
    thread_local QByteArray lastAtText;
    out += "{\"eventType\":";
    out += events.of(row.eventType);
    out += ",\"type\":";
    out += levels.of(row.type);
    out += ",\"id\":";
    out += row.id ? QByteArray::number(*row.id) : QByteArrayLiteral("null");
    out += ",\"userId\":";
    appendJsonString(out, row.userId);
    out += ",\"timestamp\":";
    if (!row.timestamp.isValid()) {
        out += "null";
    } else {
        // Local and UTC times of one instant and kind read the same; other kinds vary.
        const Qt::TimeSpec spec = row.timestamp.timeSpec();
        const bool reusable = spec == Qt::LocalTime || spec == Qt::UTC;
        if (!reusable || row.timestamp != lastAt || spec != lastAt.timeSpec()) {
            lastAt = reusable ? row.timestamp : QDateTime();
            lastAtText = '"' + row.timestamp.toString(Qt::ISODateWithMs).toUtf8() + '"';
        }
        out += lastAtText;
    }
    out += ",\"description\":";
    appendOptionalString(out, row.description);
    out += ",\"userAgent\":null}";
}

QString logsFileName(const QDateTime &at)
{
    return u"app_logs_created_on_"_s + at.toString(u"yyyy-MM-dd"_s) + u"_at_"_s +
           at.toString(u"HH-mm-ss"_s) + u".txt"_s;
}

FailureOr<QString> writeLogsFile(const QList<core::LogSqlModel> &rows, const QString &folder,
                                 const QDateTime &at)
{
    if (folder.isEmpty() || !QDir(folder).exists()) {
        qCWarning(lcLogExport).noquote() << "No Downloads folder to export the logs to:" << folder;
        return failureOf(UploadFileFailure{});
    }
    const QString name = logsFileName(at);
    QFile file;
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        file.setFileName(QDir(folder).filePath(numbered(name, attempt)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.exists())
            break; // opened, or refused for another reason than the name being taken
    }
    if (!file.isOpen()) {
        qCWarning(lcLogExport).noquote()
            << "Cannot write the log file" << file.fileName() << ":" << file.errorString();
        return failureOf(UploadFileFailure{});
    }
    // Rows go out as they are made, a block of them at a time.
    constexpr qsizetype kBlock = 64 * 1024;
    QByteArray block;
    block.reserve(kBlock + 4096);
    qint64 characters = 0;
    const auto writeBlock = [&] {
        characters += block.size();
        const bool written = file.write(block) == block.size();
        block.clear();
        return written;
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            block += "\n\n";
        appendLogRowJson(block, rows[i]);
        if ((block.size() >= kBlock || i + 1 == rows.size()) && !writeBlock()) {
            qCWarning(lcLogExport).noquote()
                << "Writing the log file failed:" << file.errorString();
            file.remove();
            return failureOf(UploadFileFailure{});
        }
    }
    if (!file.flush()) {
        file.remove();
        return failureOf(UploadFileFailure{});
    }
    file.close();
    // Lengths and the path only: the records may hold what is not for the console.
    qCInfo(lcLogExport).noquote() << u"Generated Log Text: %1 characters"_s.arg(characters);
    qCInfo(lcLogExport).noquote() << u"LOGS TEXT FILE PATH: "_s + file.fileName();
    return file.fileName();
}

} // namespace kelvara::protocol
