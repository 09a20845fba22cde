#pragma once

#include "batch_plan.h"
#include "field_texts.h"

#include <QString>
#include <functional>

// The dialogs' commits to the program's state, made in one place so that a
// listener hears each one: the simulation window records them with its run,
// so that the run can be saved and replayed.
namespace zelbora {

// Called after every commit, switch press and integral reset of a dialog.
void SetCommitListener(std::function<void(const batch::Change&)> listener);

// The text of every field as the dialogs last committed it.
const FieldTexts& ProgramFieldTexts();

// A dialog's load put its fields back to their start values and cleared what
// the restore clears: their texts become the start texts, and the restore is
// told, so that a recording replays it.
void TellRestored(batch::Action restore);

// Commits text to the program state's field (see CommitField) and tells it.
bool CommitFromDialog(Field field, const QString& text);
// Presses a switch button (see PressSwitch) and tells the state it is now in.
void PressSwitchFromDialog(Field field);
// The controller dialog's integral Reset button.
void ResetIntegralFromDialog();

} // namespace zelbora
