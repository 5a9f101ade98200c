#pragma once

#include "core/routing/router.h"
#include "core/settings/app_locale.h"

namespace kelvara::core {
class ReleaseNotesBloc;
} // namespace kelvara::core

namespace kelvara::composition {

// What the release-notes holder asks of the home: the release notes of a version not seen
// yet, and the sign-in dialog of a guest removed from a meeting for signed-in users. The
// holder's effects are one-shot, so they are followed for the router's whole life.
void followHomeEffects(core::Router &router, core::ReleaseNotesBloc &notes);

// The first home shown asks for the shipped notes; the sign-in screens never do, so the
// version counts as seen only once someone reached the home.
void loadReleaseNotesOnce(core::ReleaseNotesBloc &notes, const core::AppLocale &locale);

// The notes the holder holds, redrawn when they change; "Go to Main page", the cross or Esc
// close it, a click beside it does not. The holder has counted the version as seen already.
QWidget *showReleaseNotes(QWidget *window, core::ReleaseNotesBloc &notes);

// The dialog of a guest the moderator's new settings keep out: "Log in" leads to the name
// entry; only the cross or Esc closes it otherwise.
QWidget *showSignInRequired(QWidget *window, core::Router &router);

} // namespace kelvara::composition
