/*
 * Holds the meeting chat's user-visible strings in one value type, so the same widgets can be
 * drawn in Russian or English. The two static tables carry the wording, and the KELVARA_FIELDS
 * list names the fields once more for the value macros. Adding a text means touching the struct,
 * the list and both tables.
 */
#pragma once

#include "base/values/value_macros.h"

#include <QString>

namespace kelvara::chat {

// The meeting chat's shown texts (read with textsOf<ChatTexts>(widget),
// core/texts/texts_table.h).
struct ChatTexts {
    // Header.
    QString meetingChat;
    QString broadcastChat;
    QString searchMessages;
    QString closeSearch;
    QString searchHint;
    QString deleteSelected;
    QString cancelSelection;
    QString jumpToLatest;

    // Empty list.
    QString nothingFound;
    QString noMessagesForQuery;
    QString meetingChatEmpty;
    QString meetingChatEmptyText;
    QString broadcastChatEmpty;
    QString broadcastChatEmptyText;

    // Bubbles.
    QString editedMark;
    QString image;
    QString moreActions;

    // Composer.
    QString inputHint;
    QString editing;
    QString file;
    QString cancelSending;
    QString imageLoadFailed;
    QString attach;
    QString send;
    QString retry;
    QString removeAttachment;
    QString endReply;
    QString endEditing;

    // Actions menu.
    QString reply;
    QString edit;
    QString copy;
    QString select;
    QString deleteMessage;
    QString forbidWriting;
    QString allowWriting;

    // Delete confirmation.
    QString deleteOneTitle;
    QString deleteManyTitle;
    QString deleteOneQuestion;
    QString deleteManyQuestion;
    QString confirmDelete;
    QString dismissDelete;

    // System notices, after the author's name and a blank.
    QString cannotChatAnyMore;
    QString canChatAgain;

    // Image viewer.
    QString closeViewer;
    QString previousImage;
    QString nextImage;

    // Declared here and defined out of the class, because ChatTexts is still incomplete at this
    // point and can't hold a value of its own type. As statics the two tables are not fields, so
    // the list below leaves them out.
    static const ChatTexts russian;
    static const ChatTexts english;
};
// Names the fields in the order of their declaration. Keep the two in step: a text added to the
// struct alone is not part of this list.
KELVARA_FIELDS(ChatTexts, meetingChat, broadcastChat, searchMessages, closeSearch, searchHint,
               deleteSelected, cancelSelection, jumpToLatest, nothingFound, noMessagesForQuery,
               meetingChatEmpty, meetingChatEmptyText, broadcastChatEmpty, broadcastChatEmptyText,
               editedMark, image, moreActions, inputHint, editing, file, cancelSending,
               imageLoadFailed, attach, send, retry, removeAttachment, endReply, endEditing, reply,
               edit, copy, select, deleteMessage, forbidWriting, allowWriting, deleteOneTitle,
               deleteManyTitle, deleteOneQuestion, deleteManyQuestion, confirmDelete, dismissDelete,
               cannotChatAnyMore, canChatAgain, closeViewer, previousImage, nextImage);

} // namespace kelvara::chat
