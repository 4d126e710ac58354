/*
 * Shows the tags as rows and reports which one is picked. Each row carries its whole tag as the
 * row object: showTags puts it there, the cell factory draws icon and count from it, and a
 * selected row hands it back through didSelectTag. The drawer stores and changes no tags itself;
 * picking and editing leave as signals.
 */
#include "app/bookmarks/tag_drawer.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/bookmarks/bookmark_texts.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"

namespace pg {

PGBookmarkTagSelectViewController::PGBookmarkTagSelectViewController(QWidget* parent)
    : QWidget(parent), tableView_(new VXTableView) {
    VXButton* edit = VXButton::withIcon("edit", bookmarkText("MLS_EditCategory"));
    edit->setObjectName("editTags");
    connect(edit, &VXButton::clicked, this, &PGBookmarkTagSelectViewController::editRequested);
    auto* bar = new VXNavigationBarView(bookmarkText("MLS_CategorySelect"));
    bar->setViews({}, VXBarView::Block::Leading);
    bar->setViews({edit}, VXBarView::Block::Trailing);

    tableView_->setRowHeight(56);
    tableView_->setCellFactory([this](const VXRowModel& row, IndexPath) {
        // The cast throws unless the row object is exactly a PGBookmarkTagModel, so the type
        // stored by showTags and the types named in both callbacks must change together.
        const auto& tag = std::any_cast<const PGBookmarkTagModel&>(row.object);
        auto* cell = new VXTableViewCell(row.text);
        cell->addIcon(iconOfTag(tag));
        cell->addValueText(QStringLiteral("(%1)").arg(tag.bookmarkCountOfTag));
        if (tag.tagID == selectedTagID_) {
            cell->textLabel()->setFont(theme::font(16, QFont::DemiBold));
            theme::setBackgroundColor(cell, theme::kPaperPressed);
        }
        return cell;
    });
    connect(tableView_, &VXTableView::rowSelected, this, [this](IndexPath path) {
        emit didSelectTag(std::any_cast<PGBookmarkTagModel>(tableView_->rowModelAt(path)->object));
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(tableView_, 1);
}

void PGBookmarkTagSelectViewController::showTags(const std::vector<PGBookmarkTagModel>& tags, qint64 selectedTagID) {
    // Set before the rows are replaced, because the cell factory compares each tag with this
    // member to highlight the chosen one.
    selectedTagID_ = selectedTagID;
    VXSectionModel section;
    for (const PGBookmarkTagModel& tag : tags)
        section.rowModels.push_back({.text = shownNameOfTag(tag), .object = tag});
    tableView_->setSections({std::move(section)});
    // The section is filled in the order of the tags, so the position in the vector is also the
    // row: the third tag is row 2 of section 0.
    const auto selected = std::ranges::find(tags, selectedTagID, &PGBookmarkTagModel::tagID);
    tableView_->scrollToRow({0, static_cast<int>(selected - tags.begin())});
}

}  // namespace pg
