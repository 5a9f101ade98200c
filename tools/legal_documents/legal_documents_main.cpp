// Typesets Kelvara's terms of use and personal-data policy as A4 PDF files, with web and mail
// links (Qt writes them as link annotations) over several pages.
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct Document {
    QString fileName;
    QString title;
    QString html;
};

const QString kStyle = u"<style>body { font-family: sans-serif; font-size: 10pt; }"
                       u"h1 { font-size: 18pt; } h2 { font-size: 12pt; margin-top: 14px; }"
                       u".page { page-break-before: always; }"
                       u"</style>"_s;

QList<Document> documents()
{
    return {
        {u"terms_of_use.pdf"_s, u"Kelvara terms of use"_s,
         u"<h1>Kelvara terms of use</h1>"
         u"<p>Пользовательское соглашение Kelvara. English and Russian texts have the same force."
         u"</p>"
         u"<h2>1. What Kelvara is</h2>"
         u"<p>Kelvara is a desktop client for video meetings: calls, meeting chats, polls and "
         u"meeting planning. These terms apply whenever you sign in or join a meeting as a guest."
         u"</p>"
         u"<h2>2. Your account</h2>"
         u"<p>You sign in with the phone number of your marketplace account or join as a guest "
         u"under a name you choose. Keep your device and your sign-in codes to yourself; what is "
         u"done under your account is your responsibility.</p>"
         u"<h2>3. Fair use</h2>"
         u"<p>Do not record others without their consent, do not share content that is unlawful "
         u"or that you have no right to share, and do not try to disturb the service or reach "
         u"meetings you were not invited to. Hosts may remove participants who break these "
         u"rules.</p>"
         u"<h2 class=\"page\">4. The service</h2>"
         u"<p>We work to keep Kelvara available and safe, but we cannot promise that it never "
         u"fails. Features may change between versions; the release notes say what changed.</p>"
         u"<h2>5. Changes to these terms</h2>"
         u"<p>When these terms change, Kelvara asks you to accept the new version before you go "
         u"on using it. The current version is always at "
         u"<a href=\"https://kelvara.example/legal/terms\">kelvara.example/legal/terms</a>.</p>"
         u"<h2 class=\"page\">6. Contact</h2>"
         u"<p>Questions about these terms: "
         u"<a href=\"mailto:legal@kelvara.example\">legal@kelvara.example</a>. The personal "
         u"data policy is at "
         u"<a href=\"https://kelvara.example/legal/privacy\">kelvara.example/legal/privacy</a>."
         u"</p>"_s},
        {u"confidentiality.pdf"_s, u"Kelvara personal data policy"_s,
         u"<h1>Kelvara personal data policy</h1>"
         u"<p>Политика обработки персональных данных Kelvara.</p>"
         u"<h2>1. What we process</h2>"
         u"<p>Your phone number and profile (name, e-mail, photo) when you sign in; the name you "
         u"give as a guest; the meetings you create or join, and technical data about the app "
         u"and your device needed to connect calls.</p>"
         u"<h2>2. Why</h2>"
         u"<p>To sign you in, to show you to the other participants of a meeting, to keep your "
         u"meeting history and plans, and to find and fix faults. We do not sell personal data."
         u"</p>"
         u"<h2>3. Where it is kept</h2>"
         u"<p>Sign-in tokens stay in your system's keychain; settings stay in the app's folder on "
         u"your computer. Meeting data is kept on our servers for as long as your account exists "
         u"or the law requires.</p>"
         u"<h2 class=\"page\">4. Your rights</h2>"
         u"<p>You can change your profile at any time and delete your profile from the profile "
         u"panel; you can ask us what data we hold about you and ask us to correct or erase it."
         u"</p>"
         u"<h2>5. Consent</h2>"
         u"<p>By asking for a sign-in code you agree to this policy; you may withdraw your consent "
         u"by deleting your profile. Write to "
         u"<a href=\"mailto:privacy@kelvara.example\">privacy@kelvara.example</a> or see "
         u"<a href=\"https://kelvara.example/legal/privacy\">kelvara.example/legal/privacy</a>."
         u"</p>"_s},
    };
}

void write(const QString &folder, const Document &document)
{
    QPdfWriter writer(folder + u'/' + document.fileName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(document.title);
    writer.setCreator(u"Kelvara"_s);
    QTextDocument text;
    text.setHtml(kStyle + document.html);
    text.print(&writer);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvara_legal_documents <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const Document &document : documents())
        write(folder, document);
    return 0;
}
