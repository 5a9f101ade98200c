/*
 * Answers the calls about user profiles, guests and meeting backgrounds from the shared
 * BackendState behind m_gate. Handlers edit the state in place, through caller.user or references
 * into it, so a change shows in the next call. None of them takes the state's mutex, which has to
 * be held for the length of the call. A guest registered here is recognised later by the token
 * that BackendState::userByToken looks up.
 */
#include "auth_service_impl.h"

#include "room_rules.h"

namespace kelvara::backend {

using grpc::Status;

Status AuthServiceImpl::onGetBackgrounds(Caller &, const v1::GetBackgroundsRequest &request,
                                         v1::GetBackgroundsResponse &response)
{
    const auto &all = m_gate.state().backgrounds;
    // Both counts cover the full list and not the requested page: with the two seeded backgrounds,
    // total is 2 and custom is 1 even for a limit of 1.
    response.set_total(int32_t(all.size()));
    response.set_custom(int32_t(
        std::count_if(all.begin(), all.end(), [](const auto &b) { return !b.issystem(); })));
    // Images the HTTP server keeps are listed at its address.
    const std::string &base = m_gate.state().webBase;
    // Only a url that starts with a slash gets the base: "/backgrounds/2.png" becomes webBase +
    // "/backgrounds/2.png", while a complete url passes unchanged.
    const auto served = [&base](const std::string &url) {
        return url.starts_with('/') ? base + url : url;
    };
    for (const auto &background : page(all, int64_t(request.offset()), int64_t(request.limit()))) {
        // The reference is to the copy in the response, so the urls rewritten below leave the
        // stored paths as they are.
        auto &listed = *response.add_backgrounds() = background;
        listed.set_url(served(background.url()));
        listed.set_previewurl(served(background.previewurl()));
    }
    return Status::OK;
}

Status AuthServiceImpl::onDeleteBackground(Caller &, const v1::DeleteBackgroundRequest &request,
                                           Empty &)
{
    auto &all = m_gate.state().backgrounds;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->id() == request.backgroundid()) {
            if (it->issystem())
                return denied("system background");
            // Erasing invalidates the iterator, so the loop must be left at once, as the return
            // does.
            all.erase(it);
            return Status::OK;
        }
    return notFound("background");
}

Status AuthServiceImpl::onUpdateSelectedBackground(
    Caller &, const v1::UpdateSelectedBackgroundRequest &request, Empty &)
{
    auto &all = m_gate.state().backgrounds;
    // Checked before anything is changed, since the loop below would clear every selection if
    // given an unknown id.
    const bool known = std::any_of(all.begin(), all.end(),
                                   [&](const auto &b) { return b.id() == request.backgroundid(); });
    if (!known)
        return notFound("background");
    // The selection belongs to the one shared list, not to the caller: what one user selects is
    // listed as selected for the others too.
    for (auto &background : all)
        background.set_selected(background.id() == request.backgroundid());
    return Status::OK;
}

// Replaces the listed fields outright, so one the request leaves empty is emptied in the profile.
// onLogin, by contrast, keeps the old value. The user id and the devices are not touched.
Status AuthServiceImpl::onUpdateUserInfo(Caller &caller, const v1::UpdateUserInfoRequest &request,
                                         v1::GetUserInfoResponse &response)
{
    auto &info = caller.user->info;
    info.set_firstname(request.firstname());
    info.set_lastname(request.lastname());
    info.set_displayname(request.displayname());
    info.set_phone(request.phone());
    info.set_email(request.email());
    info.set_birthdate(request.birthdate());
    info.set_statustext(request.statustext());
    info.set_patronymic(request.patronymic());
    info.set_sex(request.sex());
    info.set_emailnotifications(request.emailnotifications());
    // The name is kept twice, in the profile and on the user itself, and both have to change
    // together here.
    caller.user->displayName = request.displayname();
    response = info;
    return Status::OK;
}

Status AuthServiceImpl::onGetUserInfo(Caller &caller, const Empty &,
                                      v1::GetUserInfoResponse &response)
{
    response = caller.user->info;
    return Status::OK;
}

Status AuthServiceImpl::onDeleteUser(Caller &caller, const Empty &, Empty &)
{
    // The user is only marked. The entry stays in the map, so its token still leads to it and
    // later calls can be told that the user is gone.
    caller.user->exists = false;
    return Status::OK;
}

Status AuthServiceImpl::onGuestRegister(Caller &, const v1::GuestRegisterRequest &request,
                                        v1::GuestRegisterResponse &response)
{
    if (request.displayname().empty())
        return {grpc::StatusCode::INVALID_ARGUMENT, "displayName is required"};
    auto &state = m_gate.state();
    // The counter makes id and token unique together: the first guest is "guest-1" with
    // "guest-token-1", the next "guest-2". A request refused above uses up no number.
    const std::string number = std::to_string(state.nextGuest++);
    BackendUser guest;
    guest.id = "guest-" + number;
    guest.displayName = request.displayname();
    guest.accessToken = "guest-token-" + number;
    guest.guest = true;
    guest.info.set_userid(guest.id);
    guest.info.set_displayname(guest.displayName);
    if (request.has_device())
        *guest.info.add_devices() = request.device();
    // Stores a copy, so every field has to be set before this line. From here on the guest's token
    // is found by userByToken.
    state.users[guest.id] = guest;
    response.set_accesstoken(guest.accessToken);
    return Status::OK;
}

Status AuthServiceImpl::onLogin(Caller &caller, const v1::LoginRequest &request,
                                v1::GetUserInfoResponse &response)
{
    if (caller.user->guest)
        return denied("marketplace account required");
    auto &info = caller.user->info;
    // An empty field counts as not given: a request with only an email changes the email and keeps
    // the names. Login therefore cannot clear a field.
    if (!request.firstname().empty())
        info.set_firstname(request.firstname());
    if (!request.lastname().empty())
        info.set_lastname(request.lastname());
    if (!request.displayname().empty())
        info.set_displayname(request.displayname());
    if (!request.email().empty())
        info.set_email(request.email());
    response = info;
    return Status::OK;
}

Status AuthServiceImpl::onGetUserInfoIfExists(Caller &caller, const Empty &,
                                              v1::GetUserInfoResponse &response)
{
    response = caller.user->info;
    return Status::OK;
}

} // namespace kelvara::backend
