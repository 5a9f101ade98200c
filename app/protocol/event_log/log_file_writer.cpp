#include "protocol/event_log/log_file_writer.h"

#include "base/values/json_form.h"
#include "protocol/event_log/log_model.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <charconv>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// The JSON token of each name an enum reads (by its UTF-8 bytes), and of the name it falls
// back to: the record's own serialisation, made once.
template <class E> class EnumTokens {
public:
    EnumTokens()
    {
        for (const auto &member : values::enumWireMembers<E>())
            m_tokens.emplace(std::string(member.name),
                             QByteArray::fromStdString(values::toJsonValue(member.value).dump()));
        m_fallback = QByteArray::fromStdString(
            values::toJsonValue(kelvaraEnumFallback(values::Tag<E>{})).dump());
    }
    [[nodiscard]] const QByteArray &of(std::string_view name) const
    {
        const auto found = m_tokens.find(name);
        return found == m_tokens.end() ? m_fallback : found->second;
    }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, QByteArray, NameHash, std::equal_to<>> m_tokens;
    QByteArray m_fallback;
};

// A JSON string as the serialiser writes it: UTF-8 kept, quotes, backslashes and control
// characters escaped; the runs between them go in whole.
void appendJsonString(QByteArray &out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        out.append(text.data() + plain, qsizetype(i - plain));
        plain = i + 1;
        switch (byte) {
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
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    out.append(text.data() + plain, qsizetype(text.size() - plain));
    out += '"';
}

} // namespace

void appendLogRowJson(QByteArray &out, const core::LogRowText &row)
{
    static const EnumTokens<LogEventType> events;
    static const EnumTokens<LogType> levels;
    // Rows come in bursts within one second: its local time is looked up once for them.
    thread_local std::optional<qint64> lastSeconds;
    thread_local QByteArray lastAtText;
    out += "{\"eventType\":";
    out += events.of(row.eventType);
    out += ",\"type\":";
    out += levels.of(row.type);
    out += ",\"id\":";
    if (row.id) {
        char digits[24];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), *row.id);
        out.append(digits, qsizetype(written.ptr - digits));
    } else {
        out += "null";
    }
    out += ",\"userId\":";
    appendJsonString(out, row.userId);
    out += ",\"timestamp\":";
    if (row.timestamp != lastSeconds) {
        lastSeconds = row.timestamp;
        lastAtText =
            '"' +
            QDateTime::fromSecsSinceEpoch(row.timestamp).toString(Qt::ISODateWithMs).toUtf8() + '"';
    }
    out += lastAtText;
    out += ",\"description\":";
    if (row.description)
        appendJsonString(out, *row.description);
    else
        out += "null";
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

bool LogFileWriter::append(const core::LogRowText &row)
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
