/*
 * Presents the scene's circles as a Qt table, one row per circle in list order, and turns a cell's
 * new text into a CircleChange. It does not write to the scene itself: setData hands the change to
 * the edit callback, or the error to the refused callback. Cells are read from the scene at each
 * request, so SceneChanged must be called after the list changes for views to read them again.
 */
#include "editing/circle_table.h"

#include "editing/circle_edits.h"
#include "editing/circle_entries.h"
#include "values/colour.h"

#include <QColor>

namespace {

const char* const kHeaders[] = {"place", "radius", "x", "y", "colour", "fill", "path"};

// Column 3, y, less the radius column 1 gives 2, CircleField::Y. The place column has no field, so
// callers must deal with it first.
CircleField FieldOf(int column) { return static_cast<CircleField>(column - CircleTable::Radius); }

// The colour as the screen shows it: 0x00BBGGRR.
QColor Swatch(::Colour colour) {
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    const auto plain = static_cast<std::uint32_t>(PlainColour(colour));
    return QColor(int(plain & 0xFF), int((plain >> 8) & 0xFF), int((plain >> 16) & 0xFF));
}

}  // namespace

CircleTable::CircleTable(const Scene& scene, std::function<void(CircleChange)> edit,
                         std::function<void(const EEditError&)> refused)
    : scene_(scene), edit_(std::move(edit)), refused_(std::move(refused)) {}

void CircleTable::SceneChanged() {
    // A full reset covers any change of length or order, at the price that views drop their
    // selection and current cell.
    beginResetModel();
    endResetModel();
}

int CircleTable::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(scene_.circles.size());
}

int CircleTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CircleTable::data(const QModelIndex& index, int role) const {
    // An index can be older than the last change of the scene, so its row is tested against the
    // present length.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= scene_.circles.size())
        return {};
    const circle& c = scene_.circles[static_cast<std::size_t>(index.row())];
    if (role == Qt::DecorationRole && index.column() == Colour)
        return Swatch(c.colour);
    // Display and edit share one text, so an editor opens with what the cell shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == Place)
        return index.row();
    return QString::fromStdString(FieldText(c, FieldOf(index.column())));
}

QVariant CircleTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromLatin1(kHeaders[section]);
}

Qt::ItemFlags CircleTable::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The place is the row's own number, not a stored field, so it cannot be typed over.
    return index.isValid() && index.column() != Place ? flags | Qt::ItemIsEditable : flags;
}

bool CircleTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() == Place)
        return false;
    try {
        // SetCircleField checks the row as well as the text. The callback runs inside the try, so
        // an EEditError it throws also ends in refused_ and false.
        edit_(SetCircleField(scene_, static_cast<std::size_t>(index.row()), FieldOf(index.column()),
                             value.toString().toStdString()));
    } catch (const EEditError& error) {
        refused_(error);
        return false;
    }
    return true;
}
