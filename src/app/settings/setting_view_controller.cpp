/*
 * Builds the settings screen as a table described by data: each row carries a Setting, which holds
 * either a pair of preference accessors or an action to run. The cell factory turns the first kind
 * into a switch that writes straight to the preferences, and the second into a row that runs its
 * action when selected. The actions open imported dictionaries, help, bundled pages, the about
 * screen or a mail draft. Help and support fall back to other content when no address is
 * configured or no draft can be opened.
 */
#include "app/settings/setting_view_controller.h"

#include "app/navigator.h"
#include "app/preference_controller.h"
#include "app/utilities.h"
#include "foundation/dates.h"
#include "foundation/strings.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/bundle.h"
#include "ui/kit/about_view_controller.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/button.h"
#include "ui/kit/support_controller.h"
#include "ui/kit/table_view.h"
#include "ui/kit/web_view.h"
#include "userdata/exchange/imported_dictionaries.h"

namespace pg {
namespace {

using strings::localized;

// What a row of the table holds. A row is either a switch or leads somewhere.
struct Setting {
    QString key;  // of its text, and the name of its switch
    QString icon;
    // Both accessors are set for a switch and null for a row with an action, so they may be called
    // only after `open` has been found empty.
    bool (PreferenceController::*isOn)() const = nullptr;
    void (PreferenceController::*setOn)(bool) = nullptr;
    // Whether this is set decides the kind of row, both when its cell is built and when it is
    // selected.
    std::function<void()> open = {};
};

VXSectionModel sectionOf(const char* titleKey, const std::vector<Setting>& settings) {
    VXSectionModel section{.title = localized(titleKey)};
    // The whole Setting travels in the row's `object`. Those who read it back must name exactly
    // this type, or std::any_cast throws.
    for (const Setting& setting : settings)
        section.rowModels.push_back({.text = localized(setting.key), .object = setting});
    return section;
}

void showBundledPage(VXViewController& from, const QString& title, const QString& name) {
    // When the bundle has no such page nothing is pushed, and the user stays where they were.
    if (const std::optional<QString> page = Bundle::main().text(name, "html"))
        from.navigationController()->push(std::make_unique<VXWebViewController>(title, *page));
}

// Room for a title and two lines of explanation.
constexpr int kRowHeight = 64;

QWidget* cellFor(const VXRowModel& row, PreferenceController& preferences) {
    const auto& setting = std::any_cast<const Setting&>(row.object);
    if (setting.open) {
        auto* cell = new VXTableViewCell(row.text);
        cell->addIcon(setting.icon);
        cell->addAccessory(VXTableViewCell::Accessory::Disclosure);
        return cell;
    }
    // The switch gets its state at construction, before the signal is connected below, so showing
    // a preference does not write it back. The explanation's key is derived from the row's:
    // "MLS_SaveToAlbum" has "MLS_SaveToAlbum_Detail".
    auto* cell = new VXSwitchTableViewCell(row.text, (preferences.*setting.isOn)(), localized(setting.key + "_Detail"));
    // A narrow window, or a large scale, has the explanation on two lines rather than cut short.
    cell->setDetailTextLines(2);
    cell->addIcon(setting.icon);
    cell->switchControl()->setObjectName(setting.key);
    // The cell is the context, so the connection goes with it. The setter is copied because
    // `setting` refers into the row model, which the cell need not share a lifetime with, while
    // the preferences must outlive the cell.
    QObject::connect(cell->switchControl(), &VXSwitch::toggled, cell,
                     [&preferences, setOn = setting.setOn](bool on) { (preferences.*setOn)(on); });
    return cell;
}

}  // namespace

QUrl helpPageAddress(const QString& baseAddress, SystemLanguage language) {
    using enum SystemLanguage;
    // A language without an edition of its own gets the English one. Korean, for example, leads to
    // "Lexiro_Help_KO.htm".
    const char* edition = language == ChineseTraditional  ? "CHT"
                          : language == ChineseSimplified ? "CHS"
                          : language == Korean            ? "KO"
                          : language == Japanese          ? "JP"
                                                          : "EN";
    // Nothing is put between the base address and the rest, so the base has to end with its own
    // slash.
    return baseAddress + "v370//Lexiro_Help_" + edition + ".htm";
}

SettingViewController::SettingViewController(Navigator& navigator)
    : navigator_(navigator), preferences_(navigator.services().preferences) {
    auto* table = new VXTableView(VXTableView::Style::Grouped);
    table->setRowHeight(kRowHeight);
    // The factory is in place before the sections are set, so that rows never arrive without a way
    // to build their cells.
    table->setCellFactory([this](const VXRowModel& row, IndexPath) { return cellFor(row, preferences_); });
    table->setSections(sections());
    connect(table, &VXTableView::rowSelected, this, [table](IndexPath path) {
        const auto& setting = std::any_cast<const Setting&>(table->rowModelAt(path)->object);
        // Selecting a switch's row does nothing here, since its preference changes only through
        // the switch itself.
        if (setting.open) setting.open();
    });
    addNavigationBar(localized("MLS_SettingVC_Name"));
    addContent(table);
}

std::vector<VXSectionModel> SettingViewController::sections() {
    using Preferences = PreferenceController;
    const auto link = [](const char* key, const char* icon, std::function<void()> open) {
        return Setting{.key = key, .icon = icon, .open = std::move(open)};
    };
    // Switches are initialized by position, as key, icon, getter and setter, so the order of the
    // fields in Setting matters here. The actions capture this controller and must not be run
    // after it has gone.
    return {
        sectionOf("MLS_BasePreference", {{"MLS_SaveToAlbum", "photo_library", &Preferences::autoSaveToAlbum,
                                          &Preferences::setAutoSaveToAlbum}}),
        sectionOf("MLS_Dictionary",
                  {
                      {"MLS_ChangeToOnlineDictionaryWhenOfflineFailed", "public",
                       &Preferences::useOnlineDictionaryWhenOfflineDictionaryFailed,
                       &Preferences::setUseOnlineDictionaryWhenOfflineDictionaryFailed},
                      link("MLS_StarDictDictionaries", "menu_book",
                           [this] { navigator_.showImportedDictionaries(SpecialDictionaryType::StarDict); }),
                      link("MLS_LingoesDictionaries", "menu_book",
                           [this] { navigator_.showImportedDictionaries(SpecialDictionaryType::Lingoes); }),
                  }),
        sectionOf("MLS_Recognize", {{"MLS_RecognizeHKCharset", "translate", &Preferences::useHKCharsetWhenRecognizing,
                                     &Preferences::setUseHKCharsetWhenRecognizing}}),
        sectionOf("MLS_OtherPreference",
                  {
                      link("MLS_Help", "help_outline", [this] { showHelp(*this, preferences_); }),
                      link("MLS_About", "info_outline", [this] { showAbout(); }),
                      link("MLS_LegalDeclare", "policy",
                           [this] { showBundledPage(*this, localized("MLS_LegalDeclare"), "PrivacyPolicy"); }),
                      link("MLS_Support", "mail_outline", [this] { writeToSupport(); }),
                  }),
    };
}

void showHelp(VXViewController& from, const PreferenceController& preferences) {
    const QString site = preferences.address(PreferenceController::kHelpAddress);
    // An empty address means there is no help site, and the bundled page takes its place. This is
    // a free function so that the table's row and the support alert can share it.
    if (site.isEmpty()) return showBundledPage(from, localized("MLS_Help"), "Help");
    utilities::openInBrowser(&from, helpPageAddress(site, VXSystemInfoController::language()),
                             localized("MLS_Network_Connection_Failed"));
}

void SettingViewController::showAbout() {
    const QString webSite = preferences_.address(PreferenceController::kWebSiteAddress);
    // The web address serves as both the shown text and the link, and the year is read from the
    // clock each time the screen is opened.
    navigationController()->push(std::make_unique<VXAboutViewController>(AboutInfo{
        .icon = utilities::applicationIcon(),
        .applicationName = localized("MLS_AppName"),
        .version = Bundle::kVersion,
        .kernelCustom = VXOCRController::versionNumber(),
        .companyName = localized("MLS_CompanyName"),
        .year = dates::stringWithFormat(QDateTime::currentDateTime(), dates::kYearFormat),
        .hyperLinkDisplayString = webSite,
        .hyperLinkURL = webSite,
    }));
}

// Where no draft can be opened the user is told why, and given what is there instead: the address to write to from
// another program, or else the help, which the program always has.
void SettingViewController::writeToSupport() {
    const QString address = preferences_.address(PreferenceController::kSupportMailAddress);
    // An opened draft ends the matter. Everything below is for the case where reportMail answers
    // false.
    if (VXSupportController::reportMail(address, utilities::licenseString())) return;
    // Without a place for an alert the method gives up silently.
    if (!VXAlertView::canAlert(this)) return;
    if (!address.isEmpty()) {
        // The address is filled into the second sentence only, because `arg` binds more tightly
        // than the joining. A percent sign in the first sentence is thus left alone.
        VXAlertView::showWithMessage(
            this, {}, localized("MLS_FailedToOpenMail") + u'\n' + localized("MLS_WriteToSupportAddress").arg(address));
        return;
    }
    // This alert is put together by hand because it offers a second button, which leads to the
    // help.
    auto* alert = new VXAlertView(this, {}, localized("MLS_NoSupportAddress") + u'\n' + localized("MLS_SupportInHelp"));
    alert->addAction(localized("MLS_OK"), VXAlertView::Role::Cancel);
    alert->addAction(localized("MLS_Help"), VXAlertView::Role::Default, [this] { showHelp(*this, preferences_); });
    alert->present();
}

}  // namespace pg
