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
constexpr qsizetype kBlock = qsizetype{64} * 1024;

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
        const Qt::TimeSpec zone = row.timestamp.timeSpec();
        const bool reusable = zone == Qt::LocalTime || zone == Qt::UTC;
        if (!reusable || row.timestamp != lastAt || zone != lastAt.timeSpec()) {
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

LogFileWriter::LogFileWriter(QString folder, QDateTime at)
    : m_folder(std::move(folder))
    , m_at(std::move(at))
{
}

bool LogFileWriter::open()
{
    if (m_folder.isEmpty() || !QDir(m_folder).exists()) {
        qCWarning(lcLogExport).noquote()
            << "No Downloads folder to export the logs to:" << m_folder;
        return fail();
    }
    const QString name = logsFileName(m_at);
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        m_file.setFileName(QDir(m_folder).filePath(numbered(name, attempt)));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !m_file.exists())
            break; // opened, or refused for another reason than the name being taken
    }
    if (!m_file.isOpen()) {
        qCWarning(lcLogExport).noquote()
            << "Cannot write the log file" << m_file.fileName() << ":" << m_file.errorString();
        return fail();
    }
    m_block.reserve(kBlock + 4096);
    return true;
}

bool LogFileWriter::fail()
{
    m_failed = true;
    if (m_file.isOpen())
        m_file.remove();
    return false;
}

bool LogFileWriter::writeBlock()
{
    m_characters += m_block.size();
    const bool written = m_file.write(m_block) == m_block.size();
    m_block.clear();
    if (written)
        return true;
    qCWarning(lcLogExport).noquote() << "Writing the log file failed:" << m_file.errorString();
    return fail();
}

bool LogFileWriter::append(const core::LogSqlModel &row)
{
    if (m_failed || (!m_file.isOpen() && !open()))
        return false;
    if (m_rows)
        m_block += "\n\n";
    m_rows = true;
    appendLogRowJson(m_block, row);
    // Rows go out as they are made, a block of them at a time.
    return m_block.size() < kBlock || writeBlock();
}

FailureOr<QString> LogFileWriter::finish(bool complete)
{
    if (!complete && !m_failed)
        fail();
    if (!m_failed && !m_file.isOpen())
        open(); // no rows: an empty file
    if (!m_failed && !m_block.isEmpty())
        writeBlock();
    if (!m_failed && !m_file.flush())
        fail();
    if (m_failed)
        return failureOf(UploadFileFailure{});
    m_file.close();
    // Lengths and the path only: the records may hold what is not for the console.
    qCInfo(lcLogExport).noquote() << u"Generated Log Text: %1 characters"_s.arg(m_characters);
    qCInfo(lcLogExport).noquote() << u"LOGS TEXT FILE PATH: "_s + m_file.fileName();
    return m_file.fileName();
}

} // namespace kelvara::protocol
