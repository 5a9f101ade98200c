/*
 * Declares the kit's texts as a plain struct of strings with one constant instance per language.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::ui {

// The kit's own shown texts (read with textsOf<KitTexts>(widget), core/texts/texts_table.h).
struct KitTexts {
    QString back;
    QString close;
    QString retry;
    QString error;
    QString notNow;
    QString settings;
    QString quitTitle;
    QString quitSubtitle;
    QString quit;
    QString stay;
    QString notReadyTitle;
    QString notReadyBody;
    QString versionPrefix;
    QString officialApp;
    QString textCopied;
    QString timeOk;
    QString timeCancel;

    // KitTexts is still incomplete here, so its instances can only be declared; kit_texts.cpp
    // defines them.
    static const KitTexts russian;
    static const KitTexts english;
};
// Names the fields again, so a change to the struct has to be repeated here.
KELVARA_FIELDS(KitTexts, back, close, retry, error, notNow, settings, quitTitle, quitSubtitle, quit,
               stay, notReadyTitle, notReadyBody, versionPrefix, officialApp, textCopied, timeOk,
               timeCancel);

} // namespace kelvara::ui
