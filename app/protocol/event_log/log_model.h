#pragma once

#include "base/values/fields.h"
#include "core/database/database_rows.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kelvara::protocol {

// What an event-log record is about. On disk and on the wire only the name travels;
// an unknown name reads back as unknown.
enum class LogEventType {
    unknown,
    createConnection,
    sendLogs,
    changeMessageStatus,
    changeTicketStatus,
    rateSupport,
    closeChat,
    chatHistory,
    deleteMessages,
    uploadFile,
    createRoom,
    updateRoom,
    getRoomToken,
    joinRoom,
    closeRoom,
    givePermissions,
    removePermissions,
    kickParticipant,
    banParticipant,
    getBanList,
    muteParticipantTrack,
    createInvites,
    deleteInvites,
    participantRiseHand,
    muteAllTracks,
    refreshToken,
    requestConfirmationCode,
    verifyCode,
    releaseNotesUpdated,
    videoQualityChanged,
    toggleConfirmLeaving,
    toggleAnimatedReactions,
    leaveRoomWhenEveryoneLeft,
    hideFeedbackPage,
    autoHideRoomBottomBar,
    themeMode,
    toggleReactionsMenu,
    toggleReactionsRain,
    toggleNotifications,
    toggleMicWithSpaceKey,
    backgroundChanged,
    localeChanged,
    saveTrafficToggled,
    layoutChanged,
    termsOfUseToggled,
    guestLogin,
    zqLogin,
    logout,
    deleteMessageSent,
    textMessageSent,
    sendFeedback,
    sendFeedbackWithFiles,
    imageMessageSent,
    abortPoll,
    acceptSubRoomInvite,
    addParticipantsToSubRoom,
    audioOutputMute,
    authSuccess,
    autoDistributeToSubRooms,
    autoExitRoom,
    callModerator,
    cancelSubRoomsDistribution,
    captchaNeededFailure,
    checkCaptchaError,
    closeSubRooms,
    confirmationCodeSentSuccess,
    createSubRooms,
    createZqAuthUserFailure,
    createZqAuthUserSuccess,
    deleteBackground,
    deleteRoom,
    deleteSubRoom,
    deviceListChanged,
    downloadBackground,
    fetchPlannedRooms,
    fetchRoomsFavorites,
    fetchRoomsHistory,
    fileMessageSent,
    getBackgrounds,
    getPoll,
    getPollsIds,
    getReleaseNotesVersion,
    getRoomRecords,
    getRoomSessionParticipants,
    getRoomSessions,
    getSelectedBackground,
    getUserInfoFailure,
    getUserInfoSuccess,
    giveAnswer,
    guestAuthFailure,
    guestAuthSuccess,
    internalError,
    ipIsBlocked,
    loadReleaseNotes,
    logsDownload,
    mismatchCodeFailure,
    moveToCommonRoom,
    moveToSubRoom,
    noDeviceToSendFailure,
    rejectSubRoomInvite,
    removeParticipantsFromSubRoom,
    selectedAudioInput,
    selectedAudioOutput,
    selectedVideoInput,
    setRoomFavorite,
    startBroadcasting,
    startPoll,
    startRecording,
    startSessionRooms,
    stickerExpiredFailure,
    stopBroadcasting,
    stopRecording,
    switchCamera,
    tfaNeededFailure,
    tooManyTriesFailure,
    tryAgainLater,
    unexpectedError,
    updateSelectedBackground,
    updateSubRoom,
    uploadBackground,
    userBlockedFailure,
    waitingToResendFailure
};
KELVARA_ENUM(LogEventType, unknown, createConnection, sendLogs, changeMessageStatus,
             changeTicketStatus, rateSupport, closeChat, chatHistory, deleteMessages, uploadFile,
             createRoom, updateRoom, getRoomToken, joinRoom, closeRoom, givePermissions,
             removePermissions, kickParticipant, banParticipant, getBanList, muteParticipantTrack,
             createInvites, deleteInvites, participantRiseHand, muteAllTracks, refreshToken,
             requestConfirmationCode, verifyCode, releaseNotesUpdated, videoQualityChanged,
             toggleConfirmLeaving, toggleAnimatedReactions, leaveRoomWhenEveryoneLeft,
             hideFeedbackPage, autoHideRoomBottomBar, themeMode, toggleReactionsMenu,
             toggleReactionsRain, toggleNotifications, toggleMicWithSpaceKey, backgroundChanged,
             localeChanged, saveTrafficToggled, layoutChanged, termsOfUseToggled, guestLogin,
             zqLogin, logout, deleteMessageSent, textMessageSent, sendFeedback,
             sendFeedbackWithFiles, imageMessageSent, abortPoll, acceptSubRoomInvite,
             addParticipantsToSubRoom, audioOutputMute, authSuccess, autoDistributeToSubRooms,
             autoExitRoom, callModerator, cancelSubRoomsDistribution, captchaNeededFailure,
             checkCaptchaError, closeSubRooms, confirmationCodeSentSuccess, createSubRooms,
             createZqAuthUserFailure, createZqAuthUserSuccess, deleteBackground, deleteRoom,
             deleteSubRoom, deviceListChanged, downloadBackground, fetchPlannedRooms,
             fetchRoomsFavorites, fetchRoomsHistory, fileMessageSent, getBackgrounds, getPoll,
             getPollsIds, getReleaseNotesVersion, getRoomRecords, getRoomSessionParticipants,
             getRoomSessions, getSelectedBackground, getUserInfoFailure, getUserInfoSuccess,
             giveAnswer, guestAuthFailure, guestAuthSuccess, internalError, ipIsBlocked,
             loadReleaseNotes, logsDownload, mismatchCodeFailure, moveToCommonRoom, moveToSubRoom,
             noDeviceToSendFailure, rejectSubRoomInvite, removeParticipantsFromSubRoom,
             selectedAudioInput, selectedAudioOutput, selectedVideoInput, setRoomFavorite,
             startBroadcasting, startPoll, startRecording, startSessionRooms, stickerExpiredFailure,
             stopBroadcasting, stopRecording, switchCamera, tfaNeededFailure, tooManyTriesFailure,
             tryAgainLater, unexpectedError, updateSelectedBackground, updateSubRoom,
             uploadBackground, userBlockedFailure, waitingToResendFailure);
constexpr LogEventType kelvaraEnumFallback(values::Tag<LogEventType>)
{
    return LogEventType::unknown;
}

// The level of a record; anything but the three names reads back as unknown.
enum class LogType { unknown, info, warning, error };
KELVARA_ENUM(LogType, unknown, info, warning, error);
constexpr LogType kelvaraEnumFallback(values::Tag<LogType>)
{
    return LogType::unknown;
}

[[nodiscard]] QString logEventTypeName(LogEventType type);
[[nodiscard]] LogEventType logEventTypeFromName(const QString &name);
[[nodiscard]] QString logTypeName(LogType type);
[[nodiscard]] LogType logTypeFromName(const QString &name);

// One event-log record.
struct LogModel {
    LogEventType eventType = LogEventType::unknown;
    LogType type = LogType::unknown;
    std::optional<qint64> id;           // row id once stored
    std::optional<QString> userId;      // the stored user id when written
    std::optional<QDateTime> timestamp; // local time of writing
    std::optional<QString> description;
    std::optional<QString> userAgent;
};
KELVARA_FIELDS(LogModel, eventType, type, id, userId, timestamp, description, userAgent);

// A row of the table "logs" is the local database's.
using core::LogSqlModel;

// logModelToJsonText: the JSON text of a record, as the log export writes it.
[[nodiscard]] QString logModelToJsonText(const LogModel &model);
// The row to insert; nullopt when the record lacks its user id or timestamp.
[[nodiscard]] std::optional<LogSqlModel> logRowFromModel(const LogModel &model);
[[nodiscard]] LogModel logModelFromRow(const LogSqlModel &row);

} // namespace kelvara::protocol
