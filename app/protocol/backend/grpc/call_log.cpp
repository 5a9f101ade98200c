/*
 * Writes coloured log entries for gRPC requests, responses and errors. Each entry is built only if
 * the sink is enabled. Metadata is masked by key while it is turned into text; a message is
 * copied, the copy is masked field by field through protobuf reflection, and the result is
 * printed. The message being sent or received is therefore never altered by logging.
 */
#include "protocol/backend/grpc/call_log.h"

#include "base/logging/log_values.h"

#include <QSet>
#include <QStringList>

#include <google/protobuf/message.h>

#include <memory>
#include <set>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

const QString green = u"\x1b[32m"_s;
const QString cyan = u"\x1b[36m"_s;
const QString blue = u"\x1b[34m"_s;
const QString yellow = u"\x1b[33m"_s;
const QString red = u"\x1b[31m"_s;
const QString reset = u"\x1b[0m"_s;

bool isSecretMetadata(const QString &key)
{
    // Entries must be lower case, because the key is lowered before the lookup.
    static const QSet<QString> secrets{u"authorization"_s, u"zqx-validation-key"_s, u"cookie"_s,
                                       u"set-cookie"_s};
    return secrets.contains(key.toLower());
}

bool isSecretField(const std::string &name)
{
    // Compared exactly, case included, so a name must be spelled as the message definition spells
    // it. A new credential field stays readable in the log until its name is added here.
    static const std::set<std::string> secrets{
        "password",        "accessToken",       "roomToken",     "subRoomToken", "chatToken",
        "connectionToken", "subscriptionToken", "validationKey", "refreshToken", "cookie"};
    return secrets.contains(name);
}

// Enough of a phone number to tell two apart in a log, never the whole number.
std::string maskedPhone(const std::string &phone)
{
    const std::string mask = QString::fromUtf16(credentialMask).toStdString();
    // The last two characters are shown only when more than four exist: "12345" becomes "***45",
    // while "1234" becomes "***", since two of so few would give away too much.
    return phone.size() > 4 ? mask + phone.substr(phone.size() - 2) : mask;
}

// Links with their credentials masked, and no value longer than a log line holds.
std::string shownValue(const std::string &value)
{
    const QString text = QString::fromStdString(value);
    return (text.contains(u"://"_s) ? logs::linkForLog(text) : logs::cappedForLog(text))
        .toStdString();
}

// Works in place and calls itself for nested messages, so a credential is found at any depth. The
// order of the branches matters: a phone or a secret is dealt with before the general string case,
// which would only shorten it or clean its links.
void maskFields(google::protobuf::Message &message)
{
    const auto *reflection = message.GetReflection();
    std::vector<const google::protobuf::FieldDescriptor *> fields;
    // ListFields gives only the fields that are set, so an absent credential is not turned into a
    // mask that would suggest it was sent.
    reflection->ListFields(message, &fields);
    for (const auto *field : fields) {
        using Field = google::protobuf::FieldDescriptor;
        if (field->cpp_type() == Field::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int i = 0; i < reflection->FieldSize(message, field); ++i)
                    maskFields(*reflection->MutableRepeatedMessage(&message, field, i));
            } else {
                maskFields(*reflection->MutableMessage(&message, field));
            }
        } else if (field->cpp_type() == Field::CPPTYPE_STRING && field->name() == "phone" &&
                   !field->is_repeated()) {
            reflection->SetString(&message, field,
                                  maskedPhone(reflection->GetString(message, field)));
        } else if (field->cpp_type() == Field::CPPTYPE_STRING && isSecretField(field->name())) {
            const std::string mask = QString::fromUtf16(credentialMask).toStdString();
            // Each element gets its own mask, so the log still tells how many there were.
            if (field->is_repeated()) {
                for (int i = 0; i < reflection->FieldSize(message, field); ++i)
                    reflection->SetRepeatedString(&message, field, i, mask);
            } else {
                reflection->SetString(&message, field, mask);
            }
        } else if (field->cpp_type() == Field::CPPTYPE_STRING && !field->is_repeated()) {
            // GetString returns a copy, which this reference keeps alive, so setting the field
            // below does not disturb it.
            const std::string &value = reflection->GetString(message, field);
            // A short value without a link is left as it is, which spares the conversion to
            // QString and back. The size counts UTF-8 bytes, not characters.
            if (value.size() > std::size_t(logs::kMaxLoggedChars) ||
                value.find("://") != std::string::npos)
                reflection->SetString(&message, field, shownValue(value));
        }
    }
}

// Gives text such as {authorization: ***, language: en}; the key stays visible even when its value
// is masked.
QString metadataText(const CallMetadata &metadata)
{
    QStringList entries;
    for (auto it = metadata.cbegin(); it != metadata.cend(); ++it)
        entries.append(
            it.key() + u": "_s +
            (isSecretMetadata(it.key()) ? QString::fromUtf16(credentialMask) : it.value()));
    return u'{' + entries.join(u", "_s) + u'}';
}

QString callPart(const QString &title, const char *path, const QString &label,
                 const google::protobuf::Message &message)
{
    return green + title + reset + u":\n"_s + cyan + u" path:"_s + reset + u' ' + blue +
           QString::fromLatin1(path) + reset + u")\n"_s + cyan + label + reset + u' ' + yellow +
           maskedMessageText(message) + reset + u'\n';
}

} // namespace

QString maskedMessageText(const google::protobuf::Message &message)
{
    // New makes an empty message of the same concrete type, which CopyFrom requires. Masking the
    // original would put the mask into the request about to be sent.
    std::unique_ptr<google::protobuf::Message> copy(message.New());
    copy->CopyFrom(message);
    maskFields(*copy);
    return QString::fromStdString(copy->ShortDebugString());
}

void GrpcLoggingInterceptor::logRequest(const CallMetadata &metadata, const char *path,
                                        const google::protobuf::Message &request) const
{
    // Tested before the text is built, as copying and masking a large message would be wasted on a
    // disabled sink.
    if (!m_sink.enabled())
        return;
    // The green is not reset after the metadata because callPart begins with green again and
    // resets it after the title.
    m_sink.write(green + u" metadata "_s + metadataText(metadata) + u": \n"_s +
                 callPart(u" rpc request"_s, path, u" request:"_s, request));
}

void GrpcLoggingInterceptor::logResponse(const char *path,
                                         const google::protobuf::Message &response) const
{
    if (!m_sink.enabled())
        return;
    m_sink.write(callPart(u" rpc response"_s, path, u" response:"_s, response));
}

void GrpcLoggingInterceptor::logError(const QString &error) const
{
    if (m_sink.enabled())
        m_sink.write(red + error + reset);
}

} // namespace kelvara::protocol
