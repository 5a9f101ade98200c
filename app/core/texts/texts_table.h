#pragma once

#include "base/language.h"
#include "base/values/field_list.h"
#include "core/texts/localization_scope.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <tuple>
#include <type_traits>

namespace kelvara {

// A feature's shown texts: one aggregate of QString fields, one instance per language, in the
// feature's texts file. Wordings are reviewed and changed there, never at the widgets:
//   struct MeetingTexts {
//       QString leaveMeeting;
//       static const MeetingTexts russian;
//       static const MeetingTexts english;
//   };
//   KELVARA_FIELDS(MeetingTexts, leaveMeeting);
// read where the text is set, in the language of the widget's window:
//   button->setText(textsOf<MeetingTexts>(this).leaveMeeting);
//   localizeText(button, &QPushButton::setText, &MeetingTexts::leaveMeeting);
// Count-dependent texts stay on the plural rules (LocalizedTexts).
template <class Texts>
concept TextsTable = values::Described<Texts> && requires {
    {
        Texts::russian
    } -> std::convertible_to<const Texts &>;
    {
        Texts::english
    } -> std::convertible_to<const Texts &>;
};

template <TextsTable Texts> [[nodiscard]] const Texts &textsIn(Language language)
{
    return language == Language::ru ? Texts::russian : Texts::english;
}

// The texts of object's window (see localizedTextsOf for where the language comes from).
template <TextsTable Texts> [[nodiscard]] const Texts &textsOf(const QObject *object)
{
    return textsIn<Texts>(languageOf(object));
}

// Sets object's text through setter now and after every language switch of its window.
template <class Object, class Setter, TextsTable Texts>
Object *localizeText(Object *object, Setter setter, QString Texts::*text)
{
    onLanguageChange(object, [object, setter, text] {
        std::invoke(setter, object, textsOf<Texts>(object).*text);
    });
    return object;
}

// The names of the fields texts leaves empty: every text exists in both languages.
template <TextsTable Texts> [[nodiscard]] QStringList emptyTextsOf(const Texts &texts)
{
    // A text missing from the field list would escape this check.
    static_assert(sizeof(Texts) ==
                      std::tuple_size_v<decltype(values::descriptionOf<Texts>().fields)> *
                          sizeof(QString),
                  "every field of a texts table is a QString in its field list");
    QStringList empty;
    values::forEachField<Texts>([&](const auto &field) {
        if ((texts.*field.member).trimmed().isEmpty())
            empty << QString::fromUtf8(field.name.data(), qsizetype(field.name.size()));
    });
    return empty;
}

} // namespace kelvara
