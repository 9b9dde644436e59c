#pragma once

// The circle list as a table model for the circles panel: one row a circle
// in list order, its place and fields as a scene file saves them, the colour
// with a swatch. An entry typed into a cell is checked as the batch tool's
// `set` checks it: a valid one becomes a step of the window's history
// through `edit`, a wrong one goes to `refused` with its reason and changes
// nothing.

#include "editing/circle_change.h"
#include "editing/edit_error.h"
#include "scene/scene.h"

#include <QAbstractTableModel>

#include <functional>

class CircleTable : public QAbstractTableModel {
public:
    enum Column { Place, Radius, X, Y, Colour, Fill, Path, ColumnCount };

    CircleTable(const Scene& scene, std::function<void(CircleChange)> edit,
                std::function<void(const EEditError&)> refused);

    // The scene's list changed in any way (an accepted entry included): the
    // rows are read anew. The owner calls it after every change.
    void SceneChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const Scene& scene_;
    std::function<void(CircleChange)> edit_;
    std::function<void(const EEditError&)> refused_;
};
