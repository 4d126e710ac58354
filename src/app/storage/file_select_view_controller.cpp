/*
 * Runs the file picker: it lists the files of one storage space, lets the user pick or delete
 * some, and reports the picks by signal. The sections and the selection are the shared state, and
 * the table is redrawn from them after each change. Remote work runs under a busy view whose
 * cancel button triggers one stored action, and answers and errors take that view down again.
 * Giving up, by the back button or by closing an error alert, is first offered to a listening
 * owner, and the screen navigates away by itself only when there is none.
 */
#include "app/storage/file_select_view_controller.h"

#include <QFileInfo>
#include <QLabel>
#include <QMetaMethod>

#include "app/storage/file_select_bar.h"
#include "foundation/strings.h"
#include "platform/qt_error.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/button.h"
#include "ui/kit/icons.h"
#include "ui/kit/line_label.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

using File = VXStorageFileSelectRowModel;
using Picker = VXStorageFileSelectViewController;

// The name serves both as the table of localized texts and as the domain of this screen's errors.
constexpr char kClassName[] = "VXStorageFileSelectViewController";

QString localized(const QString& key) {
    return strings::localizedFromTable(key, kClassName);
}

QString displayName(const File& file) {
    // A name can be empty: a file called just ".crxf" has nothing before its extension.
    return file.text.isEmpty() ? localized("MLS_NoName") : file.text;
}

QWidget* headerLine(const QString& text) {
    auto* label = new LineLabel(text, theme::font(14, QFont::DemiBold), theme::kSecondaryText);
    label->setContentsMargins(2 * theme::kMargin, theme::kMargin, theme::kMargin, 0);
    label->setFixedHeight(theme::kBarHeight);
    label->setObjectName("listHeading");
    // It heads the list, so it keeps to the list's column in a wide window.
    return VXViewController::inReadableColumn(label);
}

}  // namespace

// The fetch is made from `options_`, since the parameter has been moved from by then. Members are
// initialized in the order of their declaration, so `options_` has to be declared before `fetch_`.
Picker::VXStorageFileSelectViewController(VXCloudController& cloud, StorageFileOptions options)
    : options_(std::move(options)),
      fetch_(VXStorageFileFetch::forSpace(options_.spaceType, cloud)),
      bar_(new VXStorageFileSelectNavigationBarView()),
      table_(new VXTableView(VXTableView::Style::Grouped)) {
    connect(bar_->backButton(), &VXButton::clicked, this, &Picker::handleBack);
    connect(bar_->doneButton(), &VXButton::clicked, this, [this] { setEditing(false); });
    connect(bar_->editButton(), &VXButton::clicked, this, [this] { setEditing(true); });
    connect(bar_->importButton(), &VXButton::clicked, this, &Picker::sendFileResult);
    table_->setCellFactory([this](const VXRowModel&, IndexPath path) { return makeCell(path); });
    connect(table_, &VXTableView::rowSelected, this, &Picker::pick);

    if (!options_.controllerTitle.isEmpty()) bar_->titleLabel()->setText(options_.controllerTitle);
    addBar(bar_);
    if (!options_.headerTitleLabelText.isEmpty()) addBar(headerLine(options_.headerTitleLabelText));
    addContent(table_);
}

Picker::~VXStorageFileSelectViewController() {
    delete busyView_;  // It lies over the window, which outlives this screen.
}

void Picker::viewWillAppear() {
    // The wait begins before the request, because the answer may come before the request returns.
    // In the opposite order an early answer would find no busy view to remove, and the one shown
    // afterwards would stay.
    if (fetch_ && fetch_->isRemote()) beginWaiting([this] { handleBack(); });
    fetchSpaceFileListAndReloadTable();
}

void Picker::fetchSpaceFileListAndReloadTable() {
    // The old rows go first, and setEditing then drops the selection, whose paths pointed into
    // them, and redraws the empty table. A space without a fetch stays empty, with no alert.
    sections_.clear();
    setEditing(false);
    if (fetch_) fetch_->fetchSectionModels(options_.query, [this](auto listing) { showListing(std::move(listing)); });
}

void Picker::showListing(Result<std::vector<StorageFileSection>> listing) {
    if (!listing) return responseForError(listing.error());
    showCancelBusyView(false);
    sections_ = std::move(*listing);
    for (StorageFileSection& section : sections_) {
        // The owner may alter the rows before they are first shown, so its changes reach both the
        // table and the later report.
        if (options_.updateRowModel) std::ranges::for_each(section.rows, options_.updateRowModel);
    }
    reloadTable();
    // An empty listing is a success for the fetch and becomes an error only here, to share the
    // alert's wording. It goes straight to the alert, so the owner's shouldShowAlert is not asked,
    // though its message is.
    if (sections_.empty()) showAlertWithError(errorWithDomain(kClassName, VXCloudErrorNotFound, "File not found"));
}

void Picker::reloadTable() {
    std::vector<VXSectionModel> shown;
    // Sections and rows are copied in the same order, because makeCell and pick use the table's
    // index paths to look into `sections_`.
    for (const StorageFileSection& section : sections_) {
        VXSectionModel& model = shown.emplace_back(VXSectionModel{.title = section.title});
        for (const File& file : section.rows) model.rowModels.push_back({.text = displayName(file)});
    }
    table_->setSections(std::move(shown));

    using enum VXStorageFileSelectNavigationBarView::Mode;
    const auto browsing = options_.multiSelection ? MultipleSelection : SingleSelection;
    bar_->setMode(editing_ ? Editing : browsing, !options_.hiddenBackButton, !sections_.empty());
}

const File& Picker::fileAt(IndexPath path) const {
    // There is no bounds check, so the path must come from the present listing. The reference
    // lasts only until the sections change.
    return sections_[path.section].rows[path.row];
}

QWidget* Picker::makeCell(IndexPath path) {
    const File& file = fileAt(path);
    auto* cell = new VXTableViewCell(displayName(file), file.detailText);
    cell->addIcon("description");
    if (editing_) {
        VXButton* button =
            VXButton::withIcon("delete_outline", strings::localized("MLS_Delete"), VXButton::Look::OnLight);
        button->setObjectName("delete " + displayName(file));
        button->setForegroundColor(theme::kDanger);
        // The button keeps the path its row had when the cell was built. Whoever removes a row
        // must therefore reload the table, or the remaining buttons would point at the wrong
        // files.
        connect(button, &VXButton::clicked, this, [this, path] { deleteFile(path); });
        cell->addTrailingView(button);
    } else if (options_.multiSelection) {
        cell->addTrailingView(std::ranges::count(selection_, path) > 0
                                  ? new IconView("check_circle", 24, theme::kAccentPressed)
                                  : new IconView("radio_button_unchecked", 24, theme::kFaintText));
    }
    return cell;
}

void Picker::setEditing(bool editing) {
    editing_ = editing;
    // Picks are index paths and would refer to other files once a deletion has shifted the rows,
    // so entering and leaving editing both drop them.
    selection_.clear();
    reloadTable();
}

void Picker::pick(IndexPath path) {
    if (editing_) return;
    if (!options_.multiSelection) {
        selection_ = {path};
        return sendFileResult();
    }
    // This toggles the pick: std::erase answers 0 when the path was not yet picked, and only then
    // is it added. The picks stay in the order they were made, and the report keeps that order.
    if (std::erase(selection_, path) == 0) selection_.push_back(path);
    table_->reloadData();
}

void Picker::deleteFile(IndexPath path) {
    // After a cancel only the service knows whether the file has gone.
    if (fetch_->isRemote()) beginWaiting([this] { viewWillAppear(); });
    fetch_->deleteFileFromPath(fileAt(path).path, [this, path](const Status& deleted) {
        if (!deleted) return responseForError(deleted.error());
        showCancelBusyView(false);
        std::vector<File>& rows = sections_[path.section].rows;
        rows.erase(rows.begin() + path.row);
        // A section goes with its last file, which keeps the rule that no section is empty and
        // lets the bar withdraw Edit once nothing is listed.
        if (rows.empty()) sections_.erase(sections_.begin() + path.section);
        reloadTable();
    });
}

void Picker::sendFileResult() {
    std::vector<File> files;
    for (const IndexPath path : selection_) files.push_back(fileAt(path));
    // Local files, and remote ones that the owner wants to fetch itself, are reported as they are.
    // Emptiness is tested first, so a picker without a fetch, which has no rows to pick, never
    // reaches the null pointer.
    if (files.empty() || !fetch_->isRemote() || !options_.autoDownload) return report(std::move(files));
    // No further action is given, so cancelling the downloads returns the user to the list with
    // the picks intact.
    beginWaiting();
    downloadAll(std::move(files));
}

// All are queued at once, and the storage fetches them in that order. A failure is told and the others go on; the
// report comes with the last, and holds the files that arrived. When the last fails, nothing is reported.
void Picker::downloadAll(std::vector<File> files) {
    struct Downloads {
        std::vector<File> files;
        std::vector<bool> arrived;
    };
    // The callbacks may run after this function has returned, so they share ownership of the list.
    // Each file has a flag of its own, which tells the copies that arrived from the paths still
    // naming remote files.
    const auto downloads = std::make_shared<Downloads>(files, std::vector<bool>(files.size()));
    for (std::size_t index = 0; index < files.size(); ++index) {
        const auto showProgress = [name = shownNameOfFile(files[index].path)](double done) {
            // The fraction is cut, not rounded: 0.256 shows as 25%.
            VXBusyView::postMessage(name + ", " + QString::number(static_cast<int>(100 * done)) + '%');
        };
        const auto downloaded = [this, index, downloads](const Result<QString>& copy) {
            if (!copy) return responseForError(copy.error());
            downloads->files[index].path = *copy;
            downloads->arrived[index] = true;
            if (index + 1 < downloads->files.size()) return;
            // The busy view stays up while the owner works on the files. With the cancel action
            // cleared, its button now emits didDismissBusyView instead of cancelling the fetch.
            onBusyCancel_ = nullptr;
            showCancelBusyView(true);
            std::vector<File> arrived;
            for (std::size_t i = 0; i < downloads->files.size(); ++i)
                if (downloads->arrived[i]) arrived.push_back(downloads->files[i]);
            report(std::move(arrived));
        };
        fetch_->downloadFile(files[index], downloaded, showProgress);
    }
}

void Picker::report(std::vector<File> files) {
    reportedLocalFiles_.clear();
    for (const File& file : files) {
        // Only paths on this disk are remembered for deleteAllLocalSelectFile. A remote path
        // reported without a download must not be taken for a local file.
        if (options_.autoDownload || !fetch_->isRemote()) reportedLocalFiles_ << file.path;
    }
    emit didSelectedFileArray(files);
}

void Picker::deleteAllLocalSelectFile() {
    // The list is emptied before the loop, so a second call does not try to remove the same files
    // again.
    for (const QString& path : std::exchange(reportedLocalFiles_, {})) {
        if (QFile file(path); !file.remove()) responseForError(failure(kClassName, file.errorString()).value());
    }
    // The rows stay listed and picked.
    reloadTable();
}

void Picker::handleBack() {
    // While editing, going back only ends the editing. A second step back leaves the picker.
    if (editing_) return setEditing(false);
    if (fetch_) fetch_->cancel();
    showCancelBusyView(false);
    if (!tellOwnerOfCancel()) goBack();
}

bool Picker::tellOwnerOfCancel() {
    // The listener is looked for before the signal is sent, because handling it may change the
    // connections. After the signal only the local answer is used, and no member is touched.
    const bool hasListener = isSignalConnected(QMetaMethod::fromSignal(&Picker::didCancel));
    emit didCancel();
    return hasListener;
}

void Picker::showCancelBusyView(bool show, bool showButton) {
    if (!show) {
        onBusyCancel_ = nullptr;
        if (!busyView_) return;
        // The pointer is cleared before the view is dismissed, so code that runs in between finds
        // no busy view. The signal is sent only when a view was really up, which keeps its true
        // and false reports in pairs.
        std::exchange(busyView_, nullptr)->dismiss();
        return emit busyChanged(false);
    }
    if (!busyView_) {
        emit busyChanged(true);
        busyView_ = new VXCancelBusyView(window());
        connect(busyView_, &VXCancelBusyView::cancelled, this, [this] {
            // The action is taken out before it runs, because it calls showCancelBusyView(false),
            // which clears `onBusyCancel_` and would otherwise destroy the function while it is
            // executing.
            if (onBusyCancel_) return std::exchange(onBusyCancel_, nullptr)();
            emit didDismissBusyView();
        });
    }
    busyView_->setShowCancelButton(showButton);
}

// Covers the window while the fetch works, and lets the user give up.
void Picker::beginWaiting(std::function<void()> afterCancel) {
    showCancelBusyView(true, true);
    onBusyCancel_ = [this, afterCancel = std::move(afterCancel)] {
        // The fetch is cancelled before the follow-up runs, since that may start a new request
        // which must not be cancelled with the old one.
        fetch_->cancel();
        showCancelBusyView(false);
        if (afterCancel) afterCancel();
    };
}

void Picker::responseForError(const Error& error) {
    // The wait ends even when the owner's policy keeps the error from being shown, or the window
    // would stay covered.
    showCancelBusyView(false);
    if (options_.errors.shows(error)) showAlertWithError(error);
}

QString Picker::messageForNoFiles() const {
    const QString& folder = options_.query.defaultRootFilePath;
    QString message = localized("MLS_EmptyKindFile");
    if (folder.isEmpty() || folder == "/") message.remove("(@1)");
    // The extensions are filled in before the folder, so a folder whose name contains "@2" is left
    // as it is. For the top folder the bracketed "(@1)" has already been removed.
    return message.replace("@2", options_.query.extensionFileNames.join(" ,")).replace("@1", folder).trimmed();
}

// Closing the alert ends the picking.
void Picker::showAlertWithError(const Error& error) {
    const QString usual = error.code == VXCloudErrorNotFound ? messageForNoFiles() : alertMessage(error);
    VXAlertView::showWithMessage(this, {}, options_.errors.messageOr(error, usual), [this] {
        // Without a listener this returns to the root screen, whereas handleBack goes back a
        // single step.
        if (!tellOwnerOfCancel()) goRoot();
    });
}

}  // namespace pg
