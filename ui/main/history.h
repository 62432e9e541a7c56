// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/editormodel.h"

#include <QUndoStack>

#include <functional>

namespace dunex::ui {

// The history of a user's edits of the editor model: each action, with every change its rules
// make on the way, is one step that undo takes back and redo makes again.
class EditHistory : public QUndoStack
{
    Q_OBJECT
public:
    // The steps kept: the oldest goes when a new one comes, so a long session stays small.
    static constexpr int StepLimit = 100;

    explicit EditHistory(EditorModel &model, QObject *parent = nullptr);

    // Runs one action as one step; an action that changes nothing leaves no step. Steps with the
    // same merge key (not 0) that follow each other are one step, as one drag of a bar is.
    void run(const std::function<void()> &action, int mergeKey = 0);
    // Runs one action together with a change outside the model, which outside(true) makes again
    // and outside(false) takes back, as one step, also when the model stays as it was.
    void runWith(const std::function<void()> &action, const std::function<void(bool)> &outside);

private:
    EditorModel &m_model;
};

} // namespace dunex::ui
