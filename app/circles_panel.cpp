#include "app/circles_panel.h"

#include "app/Unit1.h"
#include "ui/application.h"
#include "ui/shortcuts.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <set>

CirclesPanel::CirclesPanel(TForm1& form)
    : form_(form),
      table_(
          form.scene, [&form](CircleChange change) { form.EditCircles(std::move(change)); },
          [](const EEditError& error) { Application->HandleEvent([&] { throw error; }); }),
      window_(std::make_unique<QWidget>()) {
    window_->setWindowTitle(QStringLiteral("Circles"));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QTableView(window_.get());
    view_->setModel(&table_);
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
    window_->resize(620, 380);
    // F2 closes it from itself too.
    AddShortCut(window_.get(), "F2", [this] { window_->hide(); });
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, window_.get(), [this] {
        if (showing_)
            return;
        std::set<std::size_t> rows;
        for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
            rows.insert(static_cast<std::size_t>(index.row()));
        form_.editor.Select({rows.begin(), rows.end()});
    });
}

CirclesPanel::~CirclesPanel() = default;

void CirclesPanel::Toggle() {
    if (window_->isVisible()) {
        window_->hide();
        return;
    }
    table_.SceneChanged();
    ShowSelection(form_.editor.Selection());
    // Beside the main window, on its right.
    window_->move(form_.Widget()->frameGeometry().right() + 1, form_.Widget()->frameGeometry().top());
    window_->show();
}

bool CirclesPanel::Visible() const { return window_->isVisible(); }

void CirclesPanel::SceneChanged() {
    // Read anew once the handler that changed the scene returns: an entry's
    // edit changes it from inside the table's own commit.
    if (rereadQueued_)
        return;
    rereadQueued_ = true;
    QMetaObject::invokeMethod(
        window_.get(),
        [this] {
            rereadQueued_ = false;
            table_.SceneChanged();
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
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!places.empty() && places.front() < form_.scene.circles.size())
        view_->scrollTo(table_.index(int(places.front()), 0));
    showing_ = false;
}
