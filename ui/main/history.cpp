// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/history.h"

namespace dunex::ui {

namespace {

// One step: what the model was before the action and what it became.
class Step : public QUndoCommand
{
public:
    Step(EditorModel &model, EditorModel::Snapshot before, EditorModel::Snapshot after,
         int mergeKey, std::function<void(bool)> outside = {})
        : m_model(model),
          m_before(std::move(before)),
          m_after(std::move(after)),
          m_mergeKey(mergeKey),
          m_outside(std::move(outside))
    {
    }

    int id() const override { return m_mergeKey != 0 ? m_mergeKey : -1; }

    void redo() override
    {
        // The first run is the user's action, which has already happened.
        if (!std::exchange(m_done, true))
            return;
        m_model.restore(m_after);
        if (m_outside)
            m_outside(true);
    }

    void undo() override
    {
        m_model.restore(m_before);
        if (m_outside)
            m_outside(false);
    }

    bool mergeWith(const QUndoCommand *other) override
    {
        if (other->id() != id())
            return false;
        m_after = static_cast<const Step *>(other)->m_after;
        setObsolete(m_after == m_before); // dragged back to where it started
        return true;
    }

private:
    EditorModel &m_model;
    EditorModel::Snapshot m_before;
    EditorModel::Snapshot m_after;
    int m_mergeKey;
    std::function<void(bool)> m_outside;
    bool m_done = false;
};

} // namespace

EditHistory::EditHistory(EditorModel &model, QObject *parent) : QUndoStack(parent), m_model(model)
{
    setUndoLimit(StepLimit);
}

void EditHistory::run(const std::function<void()> &action, int mergeKey)
{
    EditorModel::Snapshot before = m_model.snapshot();
    action();
    EditorModel::Snapshot after = m_model.snapshot();
    // Nothing changed: no step, and the steps that redo would make again stay.
    if (after == before)
        return;
    push(new Step(m_model, std::move(before), std::move(after), mergeKey));
}

void EditHistory::runWith(const std::function<void()> &action,
                          const std::function<void(bool)> &outside)
{
    EditorModel::Snapshot before = m_model.snapshot();
    action();
    outside(true);
    push(new Step(m_model, std::move(before), m_model.snapshot(), 0, outside));
}

} // namespace dunex::ui
