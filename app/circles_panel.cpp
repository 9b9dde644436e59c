/*
 * Builds a window with a row of controls for the scene's globals above a table of its circles, and
 * keeps both in step with the scene. Edits go out through form_, as a circle change from the table
 * and the colour dialog or as a named step from the globals. SceneChanged brings the result back
 * by queueing one reread of rows, globals and selection. Selection runs both ways: rows picked by
 * the user go to form_.editor, while ShowSelection marks rows under showing_, so that they are not
 * sent back.
 */
#include "app/circles_panel.h"

#include "app/Unit1.h"
#include "ui/application.h"
#include "ui/shortcuts.h"

#include "editing/circle_edits.h"
#include "scene/scene_mode.h"
#include "text/conversions.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QSpinBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace {

// Runs `closed` when the window system's close button (or Alt+F4) closes the
// panel's window.
class CloseButton : public QObject {
public:
    // The window is the parent, so Qt deletes this filter along with it, and eventFilter can
    // recognise the window by comparing with parent().
    CloseButton(QWidget* window, std::function<void()> closed) : QObject(window), closed_(std::move(closed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Close)
            closed_();
        // The base returns false, so the close event still reaches the window after closed_ has
        // run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> closed_;
};

}  // namespace

// Members are destroyed in reverse order, so window_ and the view in it go before table_, the
// model that the view reads. An error from the table is thrown again inside HandleEvent, which
// also runs the commands of the globals.
CirclesPanel::CirclesPanel(TForm1& form)
    : form_(form),
      table_(
          form.scene, [&form](CircleChange change) { form.EditCircles(std::move(change)); },
          [](const EEditError& error) { Application->HandleEvent([&] { throw error; }); }),
      window_(std::make_unique<QWidget>()) {
    window_->setWindowTitle(QStringLiteral("Circles"));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* globals = new QHBoxLayout;
    globals->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(globals);
    windowColour_ = new QPushButton(QStringLiteral("Window colour"), window_.get());
    movers_ = new QComboBox(window_.get());
    movers_->addItems({QStringLiteral("2 movers"), QStringLiteral("4 movers")});
    secondGlobal_ = new QSpinBox(window_.get());
    // This is the range of a 16-bit signed integer, so the cast to std::int16_t in BuildGlobals
    // loses nothing.
    secondGlobal_->setRange(-32768, 32767);
    secondGlobal_->setToolTip(QStringLiteral("The second global, kept for saving"));
    mode_ = new QComboBox(window_.get());
    mode_->addItems({QStringLiteral("movers"), QStringLiteral("path words")});
    globals->addWidget(windowColour_);
    globals->addWidget(movers_);
    globals->addWidget(new QLabel(QStringLiteral("second global"), window_.get()));
    globals->addWidget(secondGlobal_);
    globals->addWidget(new QLabel(QStringLiteral("mode"), window_.get()));
    globals->addWidget(mode_);
    globals->addStretch();
    BuildGlobals();

    view_ = new QTableView(window_.get());
    view_->setModel(&table_);
    // A double click on a colour opens the colour dialog; a click on a
    // selected cell, or typing, edits the others.
    view_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    QObject::connect(view_, &QAbstractItemView::doubleClicked, window_.get(),
                     [this](const QModelIndex& index) { DoubleClicked(index.row(), index.column()); });
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->verticalHeader()->hide();
    // Rows of one height: a list of 100,000 circles scrolls without measuring each.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Columns of one width, wide enough for a saved number ("123456789.123457"),
    // the path last taking the rest: every column shows without a scroll.
    view_->horizontalHeader()->setDefaultSectionSize(96);
    view_->setColumnWidth(CircleTable::Place, 56);
    view_->setColumnWidth(CircleTable::Fill, 40);
    view_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(view_);
    window_->resize(640, 400);
    // F2 closes it from itself too, and so does its close button: the window
    // is told, as it is of its own F2.
    AddShortCut(window_.get(), "F2", [this] { form_.ShowCirclesPanel(false); });
    window_->installEventFilter(new CloseButton(window_.get(), [this] { form_.ShowCirclesPanel(false); }));
    // This has to follow setModel, which gives the view the selection model connected here.
    // Another setModel would bring a new selection model and leave this connection on the old one.
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, window_.get(), [this] {
        if (showing_)
            return;
        // The view reports an index for each selected cell, so a row comes up once per column. The
        // set leaves one place per row in ascending order: rows 4 and 2 give {2, 4}.
        std::set<std::size_t> rows;
        for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
            rows.insert(static_cast<std::size_t>(index.row()));
        form_.editor.Select({rows.begin(), rows.end()});
    });
}

// Defined here because the header only declares QWidget, and the unique_ptr needs the complete
// type to delete it.
CirclesPanel::~CirclesPanel() = default;

// QRect's right() and bottom() are the last pixel inside, hence the ones added and taken away. On
// a screen from 0 to 1919 with a panel 640 wide, a main frame from 100 to 899 gives x = 900. One
// from 1000 to 1799 has no room on its right and gives 1000 - 640 = 360. One from 500 to 1499 has
// room on neither side and gives 1920 - 640 = 1280.
QPoint PanelPlace(const QRect& mainFrame, const QSize& panel, const QRect& screen) {
    int x = mainFrame.right() + 1;
    if (x + panel.width() - 1 > screen.right())
        x = mainFrame.left() - panel.width() >= screen.left() ? mainFrame.left() - panel.width()
                                                              : screen.right() + 1 - panel.width();
    const int y = std::min(mainFrame.top(), screen.bottom() + 1 - panel.height());
    // The left and top limits come last, so a panel larger than the screen keeps its upper left
    // corner in view.
    return QPoint(std::max(x, screen.left()), std::max(y, screen.top()));
}

void CirclesPanel::SetShown(bool shown) {
    if (!shown) {
        window_->hide();
        return;
    }
    // A panel already on screen stays where the user has moved it.
    if (window_->isVisible())
        return;
    table_.SceneChanged();
    ShowGlobals();
    ShowSelection(form_.editor.Selection());
    const QWidget& main = *form_.Widget();
    const QSize frame = window_->frameGeometry().size().expandedTo(window_->sizeHint());
    window_->move(PanelPlace(main.frameGeometry(), frame, main.screen()->availableGeometry()));
    window_->show();
}

bool CirclesPanel::Visible() const { return window_->isVisible(); }

void CirclesPanel::BuildGlobals() {
    // Captured by value in the connections below, since they outlive this function.
    const auto change = [this](const char* text, std::function<void(Scene&)> apply) {
        Application->HandleEvent([&] { form_.ChangeScene(text, apply); });
    };
    QObject::connect(windowColour_, &QPushButton::clicked, window_.get(), [this, change] {
        const std::optional<TColor> chosen = CurrentDialogSeam().ChooseColor(form_.scene.windowColour);
        if (!chosen)
            return;
        change("Set window colour", [&](Scene& s) { s.windowColour = ColorToRGB(*chosen); });
        // The colour is read back from the scene, so the window takes whatever the step left
        // there.
        form_.SetColor(form_.scene.windowColour);
    });
    QObject::connect(movers_, &QComboBox::activated, window_.get(), [change](int index) {
        change("Set movers", [index](Scene& s) { s.moverCount = index == 0 ? 2 : 4; });
    });
    // Taken when editing ends, on Return or loss of focus, so typing 120 does not set 1 and 12 on
    // the way.
    QObject::connect(secondGlobal_, &QSpinBox::editingFinished, window_.get(), [this, change] {
        const auto value = static_cast<std::int16_t>(secondGlobal_->value());
        change("Set second global", [value](Scene& s) { s.secondGlobal = value; });
    });
    QObject::connect(mode_, &QComboBox::activated, window_.get(), [change](int index) {
        const std::string mode = index == 0 ? kMoversMode : kPathsMode;
        change("Set mode", [mode](Scene& s) { s.pathTotal = PathTotalByMode(s.pathTotal, &mode); });
    });
}

void CirclesPanel::ShowGlobals() {
    const Scene& scene = form_.scene;
    QPixmap swatch(14, 14);
    // The red part is in the lowest byte, then green, then blue: 0x204060 gives red 96, green 64
    // and blue 32.
    const auto plain = static_cast<std::uint32_t>(PlainColour(scene.windowColour));
    swatch.fill(QColor(int(plain & 0xFF), int((plain >> 8) & 0xFF), int((plain >> 16) & 0xFF)));
    windowColour_->setIcon(swatch);
    const QSignalBlocker moversQuiet(movers_), secondQuiet(secondGlobal_), modeQuiet(mode_);
    // The box has two entries for any count, so a scene with 3 movers shows as "4 movers". The
    // mode below splits in the same way: a pathTotal of 3 shows as movers, 4 as path words.
    movers_->setCurrentIndex(scene.moverCount > 2 ? 1 : 0);
    secondGlobal_->setValue(scene.secondGlobal);
    mode_->setCurrentIndex(scene.pathTotal > 3 ? 1 : 0);
}

void CirclesPanel::DoubleClicked(int row, int column) {
    if (column != CircleTable::Colour) {
        // The view's edit triggers leave out the double click, so the editor is opened by hand.
        // With that trigger set, a colour cell would open its editor as well as the dialog.
        view_->edit(table_.index(row, column));
        return;
    }
    const auto place = static_cast<std::size_t>(row);
    const std::optional<TColor> chosen = CurrentDialogSeam().ChooseColor(form_.scene.circles.at(place).colour);
    if (!chosen)
        return;
    Application->HandleEvent([&] {
        form_.EditCircles(SetCircleField(form_.scene, place, CircleField::Colour, IntToStr(ColorToRGB(*chosen))));
    });
}

void CirclesPanel::SceneChanged() {
    // Read anew once the handler that changed the scene returns: an entry's
    // edit changes it from inside the table's own commit.
    if (rereadQueued_)
        return;
    // Further changes before the queued call runs add nothing, so a burst of them costs one
    // reread.
    rereadQueued_ = true;
    // With the window as context, Qt drops the call if the window is destroyed first, so the
    // lambda cannot run on a panel that is gone.
    QMetaObject::invokeMethod(
        window_.get(),
        [this] {
            // Cleared before the reading, so that a change made during it can queue another.
            rereadQueued_ = false;
            table_.SceneChanged();
            ShowGlobals();
            ShowSelection(form_.editor.Selection());
        },
        Qt::QueuedConnection);
}

void CirclesPanel::ShowSelection(const std::vector<std::size_t>& places) {
    showing_ = true;
    QItemSelection selection;
    for (const std::size_t place : places)
        if (place < form_.scene.circles.size())
            selection.select(table_.index(int(place), 0), table_.index(int(place), CircleTable::ColumnCount - 1));
    // One call replaces the whole selection, and an empty list clears it. Places past the end were
    // left out above, as the list may have become shorter since they were selected.
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!places.empty() && places.front() < form_.scene.circles.size())
        view_->scrollTo(table_.index(int(places.front()), 0));
    showing_ = false;
}
