#pragma once

#include "models/polls/poll_entities.h"
#include "models/polls/poll_wire_records.h"

namespace kelvara::models {

PollSettingsEntity toPollSettingsEntity(const PollSettingsModel &settings);
PollAnswerEntity toPollAnswerEntity(const PollAnswerModel &answer);
PollQuestionEntity toPollQuestionEntity(const PollQuestionModel &question);

// A poll of a connection reply or a started poll, before anyone answered.
PollEntity toPollEntityWithSettings(const PollWithSettingsModel &poll);

// A poll with its results: default settings, votes per answer option.
PollEntity toPollEntity(const PollResultsModel &poll);

} // namespace kelvara::models
