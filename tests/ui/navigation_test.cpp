#include <windows.h>

#include <tlhelp32.h>

#include <future>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine_test_support.hpp"
#include "headless_ui.hpp"
#include "engine/desktop_user.hpp"
#include "shell/navigation.hpp"
#include "win/text_conversion.hpp"
#include "win/token_user.hpp"
#include "win/unique_handle.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;

struct Button {
    std::string caption;
    bool enabled = true;
    bool operator==(const Button&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Button& button)
{
    return out << button.caption << (button.enabled ? "" : " (disabled)");
}

const char* const bar_captions[] = {"Back", "Next", "Install", "Cancel", "Finish"};

// The bar's buttons from left to right as the last frame drew them.
std::vector<Button> bar_buttons(const HeadlessUi& ui)
{
    std::vector<const LoggedItem*> found;
    for (const char* caption : bar_captions)
        if (const LoggedItem* logged = ui.find(caption))
            found.push_back(logged);
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->min.x < b->min.x; });
    std::vector<Button> buttons;
    for (const LoggedItem* logged : found)
        buttons.push_back({logged->label, logged->enabled});
    return buttons;
}

enum class Outcome { None, Succeeded, Failed };

struct BarCase {
    WizardPage page;
    Outcome outcome;
    bool license_accepted;
    std::vector<Button> buttons; // left to right
};

void set_outcome(SetupApp& app, Outcome outcome)
{
    app.outcome.reset();
    if (outcome == Outcome::Succeeded)
        app.outcome = InstallOutcome::succeeded();
    if (outcome == Outcome::Failed)
        app.outcome = InstallOutcome::failed("The folder could not be created.");
}

TEST(NavigationBar, ShowsTheButtonsOfEachPageAndOutcome)
{
    const BarCase cases[] = {
        {WizardPage::Welcome, Outcome::None, false, {{"Back", false}, {"Next"}, {"Cancel"}}},
        {WizardPage::License, Outcome::None, false, {{"Back"}, {"Next", false}, {"Cancel"}}},
        {WizardPage::License, Outcome::None, true, {{"Back"}, {"Next"}, {"Cancel"}}},
        {WizardPage::Location, Outcome::None, false, {{"Back"}, {"Next"}, {"Cancel"}}},
        {WizardPage::Appearance, Outcome::None, false, {{"Back"}, {"Next"}, {"Cancel"}}},
        {WizardPage::Protection, Outcome::None, false, {{"Back"}, {"Next"}, {"Cancel"}}},
        {WizardPage::Startup, Outcome::None, false, {{"Back"}, {"Next"}, {"Cancel"}}},
        {WizardPage::Ready, Outcome::None, false, {{"Back"}, {"Install"}, {"Cancel"}}},
        // An outcome left from an earlier attempt does not change the pages before Install.
        {WizardPage::Ready, Outcome::Failed, false, {{"Back"}, {"Install"}, {"Cancel"}}},
        {WizardPage::Install, Outcome::None, true, {}},
        {WizardPage::Install, Outcome::Succeeded, true, {{"Finish"}}},
        {WizardPage::Install, Outcome::Failed, true, {{"Back"}, {"Cancel"}}},
    };
    HeadlessUi ui;
    for (const BarCase& c : cases) {
        ui.app.page = c.page;
        ui.app.license_accepted = c.license_accepted;
        set_outcome(ui.app, c.outcome);
        ui.frame();
        EXPECT_EQ(bar_buttons(ui), c.buttons) << "page " << static_cast<int>(c.page) << ", outcome "
                                              << static_cast<int>(c.outcome);
    }
}

TEST(NavigationBar, BackSitsLeftAndTheOthersAgainstTheRightEdge)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Ready;
    ui.frame();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float margin = ui.ui.pt(8);
    EXPECT_FLOAT_EQ(ui.item("Back").min.x, margin);
    EXPECT_FLOAT_EQ(ui.item("Cancel").max.x, 820 - margin);
    EXPECT_FLOAT_EQ(ui.item("Install").max.x, ui.item("Cancel").min.x - spacing);
    // One row, all at the same height, inside the bar at the bottom.
    EXPECT_FLOAT_EQ(ui.item("Back").min.y, ui.item("Cancel").min.y);
    EXPECT_GT(ui.item("Back").min.y, 650 - 41);

    ui.app.page = WizardPage::Install;
    ui.app.outcome = InstallOutcome::succeeded();
    ui.frame();
    EXPECT_FLOAT_EQ(ui.item("Finish").max.x, 820 - margin);
}

TEST(NavigationBar, NextAndBackMoveOnePageAndDisabledButtonsDoNothing)
{
    HeadlessUi ui;
    ui.frame();
    ui.click("Back"); // greyed out on Welcome
    EXPECT_EQ(ui.app.page, WizardPage::Welcome);

    ui.click("Next");
    EXPECT_EQ(ui.app.page, WizardPage::License);
    ui.click("Next"); // the license is not accepted yet
    EXPECT_EQ(ui.app.page, WizardPage::License);

    ui.click("I accept the terms of the License Agreement");
    const WizardPage forward[] = {WizardPage::Location, WizardPage::Appearance, WizardPage::Protection,
                                  WizardPage::Startup, WizardPage::Ready};
    for (WizardPage expected : forward) {
        ui.click("Next");
        EXPECT_EQ(ui.app.page, expected);
    }
    const WizardPage backward[] = {WizardPage::Startup, WizardPage::Protection, WizardPage::Appearance,
                                   WizardPage::Location, WizardPage::License, WizardPage::Welcome};
    for (WizardPage expected : backward) {
        ui.click("Back");
        EXPECT_EQ(ui.app.page, expected);
    }
    EXPECT_FALSE(ui.ui.close_requested);
}

TEST(NavigationBar, NextOnTheLicensePageFollowsTheCheckBoxInTheSameFrame)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::License;
    ui.frame();
    const char* accept = "I accept the terms of the License Agreement";
    ui.hover(accept);
    ui.press();
    EXPECT_FALSE(ui.item("Next").enabled);
    ui.release(); // the frame of the click
    EXPECT_TRUE(ui.app.license_accepted);
    EXPECT_TRUE(ui.item(accept).checked);
    EXPECT_TRUE(ui.item("Next").enabled);

    ui.press();
    ui.release(); // unticked: blocked again at once
    EXPECT_FALSE(ui.app.license_accepted);
    EXPECT_FALSE(ui.item("Next").enabled);

    // Unticking later blocks only the License page.
    ui.app.page = WizardPage::Location;
    ui.frame();
    EXPECT_TRUE(ui.item("Next").enabled);
}

TEST(NavigationBar, CancelClosesTheWindowWhereverItIsShown)
{
    const WizardPage pages[] = {WizardPage::Welcome,    WizardPage::License, WizardPage::Location,
                                WizardPage::Appearance, WizardPage::Protection, WizardPage::Startup,
                                WizardPage::Ready,      WizardPage::Install};
    for (WizardPage page : pages) {
        HeadlessUi ui;
        ui.app.page = page;
        if (page == WizardPage::Install)
            ui.app.outcome = InstallOutcome::failed("x");
        ui.frame();
        ui.click("Cancel");
        EXPECT_TRUE(ui.ui.close_requested) << "page " << static_cast<int>(page);
        EXPECT_EQ(ui.app.page, page);
    }
}

TEST(NavigationBar, BackAfterAFailureReturnsToReadyKeepingTheOutcome)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Install;
    ui.app.outcome = InstallOutcome::failed("Something went wrong.");
    ui.frame();
    ui.click("Back");
    EXPECT_EQ(ui.app.page, WizardPage::Ready);
    ASSERT_TRUE(ui.app.outcome);
    EXPECT_EQ(ui.app.outcome->message, "Something went wrong.");
}

// The real worker refuses an all-zero lifetime with Auto Clear on before it
// touches the system, so this runs the whole Install path without installing.
TEST(NavigationBar, InstallStartsTheWorkerAndTheLastPageFollowsItsOutcome)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Ready;
    ui.app.lifetime = {0, 0, 0, 0};
    ui.app.auto_clear_enabled = true;
    ui.app.outcome = InstallOutcome::failed("an earlier attempt");
    ui.app.install_folder = "D:\\Some Folder";
    ui.frame();
    ui.hover("Install");
    ui.press();
    ui.release();
    // Switched in the frame of the click; that frame's bar was still Ready's.
    EXPECT_EQ(ui.app.page, WizardPage::Install);
    EXPECT_FALSE(ui.app.outcome);
    EXPECT_TRUE(ui.app.outcome_receiver);

    // The worker's answer arrives within a bounded number of frames; each
    // frame in between shows the installing state with an empty bar.
    for (int i = 0; i < 2000 && !ui.app.outcome; ++i) {
        ui.frame();
        if (!ui.app.outcome) {
            EXPECT_TRUE(ui.shows("Installing Brisvane"));
            EXPECT_TRUE(bar_buttons(ui).empty());
        }
        Sleep(5);
    }
    ASSERT_TRUE(ui.app.outcome);
    EXPECT_FALSE(ui.app.outcome_receiver);
    EXPECT_EQ(ui.app.outcome->message, "Choose a clipboard lifetime of at least one second.");
    ui.frame();
    EXPECT_TRUE(ui.shows("Installation could not be completed"));
    EXPECT_TRUE(ui.shows("Choose a clipboard lifetime of at least one second."));
    EXPECT_EQ(bar_buttons(ui), (std::vector<Button>{{"Back"}, {"Cancel"}}));

    ui.click("Back");
    EXPECT_EQ(ui.app.page, WizardPage::Ready);
    EXPECT_EQ(ui.app.install_folder, "D:\\Some Folder");
    EXPECT_EQ(ui.app.lifetime, (ClipboardLifetime{0, 0, 0, 0}));
    EXPECT_TRUE(ui.app.auto_clear_enabled);
}

// The processes this test program has started: id and file name.
std::map<DWORD, std::wstring> own_children()
{
    std::map<DWORD, std::wstring> children;
    const win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        if (entry.th32ParentProcessID == GetCurrentProcessId())
            children[entry.th32ProcessID] = entry.szExeFile;
    return children;
}

// The check above has teeth: a launch shows up in the same list at once.
// Explorer is given a folder that does not exist and ended straight away.
TEST(NavigationBar, LaunchingTheProductStartsExplorerAsAChild)
{
    const std::map<DWORD, std::wstring> before = own_children();
    launch_product("C:\\Brisvane UI Tests\\nowhere");
    std::map<DWORD, std::wstring> started = own_children();
    for (const auto& [id, name] : before)
        started.erase(id);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.begin()->second, L"explorer.exe");
    const win::UniqueHandle explorer(OpenProcess(PROCESS_TERMINATE, FALSE, started.begin()->first));
    TerminateProcess(explorer.get(), 0);
}

TEST(NavigationBar, FinishWithTheLaunchBoxUntickedOnlyCloses)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Install;
    ui.app.outcome = InstallOutcome::succeeded();
    ui.frame();
    EXPECT_TRUE(ui.item("Launch Brisvane now").checked);
    ui.click("Launch Brisvane now");
    EXPECT_FALSE(ui.app.launch_after_finish);
    EXPECT_FALSE(ui.item("Launch Brisvane now").checked);

    const std::map<DWORD, std::wstring> before = own_children();
    ui.click("Finish");
    EXPECT_TRUE(ui.ui.close_requested);
    // CreateProcessW returns only once the process exists, so a launch in the
    // frame above would already be in this list.
    EXPECT_EQ(own_children(), before);
}

TEST(NavigationBar, ClosingWhileInstallingWaitsForTheOutcomeThenCloses)
{
    HeadlessUi ui;
    auto [sender, receiver] = make_outcome_channel();
    ui.app.page = WizardPage::Install;
    ui.app.outcome_receiver.emplace(std::move(receiver));
    ui.frame();

    ui.ui.window_close_requested = true;
    ui.frame();
    EXPECT_FALSE(ui.ui.close_requested);
    EXPECT_TRUE(ui.shows("Setup is finishing the installation so that your choices are saved. This window closes by "
                         "itself when it is done."));
    ui.frames(3);
    EXPECT_FALSE(ui.ui.close_requested);

    sender.send(InstallOutcome::succeeded("C:\\Apps\\brisvane.exe"));
    ui.frame();
    EXPECT_TRUE(ui.ui.close_requested);
}

// Closed while installing, then a failure: the window stays on the failure
// page with its message and log; only the user's own close ends it, as after
// any failure.
TEST(NavigationBar, AFailureAfterAClosingStaysOnScreen)
{
    HeadlessUi ui;
    auto [sender, receiver] = make_outcome_channel();
    ui.app.page = WizardPage::Install;
    ui.app.outcome_receiver.emplace(std::move(receiver));
    ui.frame();
    ui.ui.window_close_requested = true;
    ui.frame();

    sender.send(InstallOutcome::failed("Windows Installer returned code 1603.", "C:\\T\\Brisvane-install.log"));
    ui.frames(3);
    EXPECT_FALSE(ui.ui.close_requested);
    EXPECT_TRUE(ui.shows("Installation could not be completed"));
    EXPECT_TRUE(ui.shows("Windows Installer returned code 1603."));
    EXPECT_TRUE(ui.shows("Open Log"));
    EXPECT_FALSE(ui.shows("Setup is finishing the installation so that your choices are saved. This window closes "
                          "by itself when it is done."));
    EXPECT_EQ(bar_buttons(ui), (std::vector<Button>{{"Back"}, {"Cancel"}}));

    ui.click("Cancel");
    EXPECT_TRUE(ui.ui.close_requested);
    EXPECT_EQ(ui.ui.exit_code, 0); // seen and closed by the user
}

TEST(NavigationBar, TheCloseControlClosesAtOnceWhenNothingRuns)
{
    for (const bool failed : {false, true}) {
        HeadlessUi ui;
        ui.app.page = failed ? WizardPage::Install : WizardPage::Location;
        if (failed)
            ui.app.outcome = InstallOutcome::failed("no");
        ui.ui.window_close_requested = true;
        ui.frame();
        EXPECT_TRUE(ui.ui.close_requested);
    }
}

TEST(NavigationBar, TheInstalledFolderIsAskedForOnlyAfterTheWelcomePage)
{
    HeadlessUi ui;
    int asked = 0;
    ui.app.find_installed_folder = [&asked]() -> std::optional<std::string> {
        ++asked;
        return "E:\\Installed\\Brisvane";
    };
    ui.frames(3);
    EXPECT_EQ(asked, 0);
    ui.click("Next");
    for (int i = 0; i < 200 && ui.app.install_folder != "E:\\Installed\\Brisvane"; ++i) {
        ui.frame();
        Sleep(5);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ui.app.install_folder, "E:\\Installed\\Brisvane");
    ui.frames(3);
    EXPECT_EQ(asked, 1);
}

TEST(NavigationBar, AnInstalledProductsFolderIsProposedUntilTheLocationPageIsSeen)
{
    const auto lookup_of = [](std::optional<std::string> folder) {
        std::promise<std::optional<std::string>> answer;
        answer.set_value(std::move(folder));
        return answer.get_future();
    };
    {
        HeadlessUi ui;
        ui.app.install_folder = "C:\\Program Files\\Orlamede\\Brisvane";
        ui.app.installed_folder_lookup = lookup_of("D:\\Tools\\Brisvane");
        ui.frame();
        EXPECT_EQ(ui.app.install_folder, "D:\\Tools\\Brisvane");
        EXPECT_FALSE(ui.app.installed_folder_lookup);
    }
    {
        HeadlessUi ui;
        ui.app.install_folder = "C:\\Program Files\\Orlamede\\Brisvane";
        ui.app.installed_folder_lookup = lookup_of(std::nullopt);
        ui.frame();
        EXPECT_EQ(ui.app.install_folder, "C:\\Program Files\\Orlamede\\Brisvane");
    }
    {
        // A late answer never changes the field under the user's eyes.
        HeadlessUi ui;
        ui.app.page = WizardPage::Location;
        ui.app.install_folder = "E:\\Typed";
        ui.app.installed_folder_lookup = lookup_of("D:\\Tools\\Brisvane");
        ui.frame();
        EXPECT_EQ(ui.app.install_folder, "E:\\Typed");
    }
}

// "Install" through the window's own code, with the real worker: the engine
// runs against stand-ins (scratch folder and keys, the stand-in tool for both
// Windows tools), so each outcome reaches the page as it would for a user.
void wait_for_outcome_frames(HeadlessUi& ui)
{
    for (int i = 0; i < 4000 && !ui.app.outcome; ++i) {
        ui.frame();
        Sleep(5);
    }
    ASSERT_TRUE(ui.app.outcome) << "no outcome after 4000 frames";
    ui.frame();
}

// "Install" on the Ready page, with the worker installing into the stand-ins.
void click_install(HeadlessUi& ui, const test::StandInInstallation& stand_in)
{
    ui.app.page = WizardPage::Ready;
    ui.app.install_folder = stand_in.install_folder();
    ui.app.install_environment = stand_in.environment;
    ui.frame();
    ui.click("Install");
}

TEST(WorkerThroughTheWindow, EachOutcomeReachesThePage)
{
    const std::string code_1603 = "Windows Installer returned code 1603. The installation failed; the installer log "
                                  "below tells what went wrong.";
    const std::string code_1618 = "Windows Installer returned code 1618. Another installation is running. Wait until "
                                  "it has finished, then try again.";
    const struct {
        const wchar_t* exit_code;
        std::vector<std::string> shown;
        std::vector<Button> bar;
    } cases[] = {
        {L"0", {"Brisvane has been installed", "Launch Brisvane now"}, {{"Finish"}}},
        {L"3010",
         {"Brisvane has been installed", "Windows must restart to finish the installation.", "Launch Brisvane now"},
         {{"Finish"}}},
        {L"1603", {"Installation could not be completed", code_1603, "##installer log", "Open Log"},
         {{"Back"}, {"Cancel"}}},
        {L"1618", {"Installation could not be completed", code_1618, "##installer log", "Open Log"},
         {{"Back"}, {"Cancel"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::to_utf8(c.exit_code));
        test::StandInInstallation stand_in(L"WindowWorker", 100);
        const test::ScopedEnvironmentVariable exit_code(L"BRISVANE_STAND_IN_EXIT_CODE", c.exit_code);
        HeadlessUi ui;
        click_install(ui, stand_in);
        wait_for_outcome_frames(ui);
        ASSERT_TRUE(ui.app.outcome);
        SCOPED_TRACE("the outcome: " + ui.app.outcome->message);
        for (const std::string& text : c.shown)
            EXPECT_TRUE(ui.shows(text)) << text;
        EXPECT_EQ(bar_buttons(ui), c.bar);
        if (ui.app.outcome->is_succeeded())
            EXPECT_EQ(ui.app.outcome->product_path, stand_in.installed_executable());
        else
            EXPECT_EQ(ui.app.outcome->log_path, test::to_utf8(stand_in.log_path()));
    }
}

TEST(WorkerThroughTheWindow, TheInstallingStateLastsAsLongAsTheInstaller)
{
    test::StandInInstallation stand_in(L"WindowWorker", 100);
    const std::wstring release = stand_in.temp.path() + L"\\release";
    const test::ScopedEnvironmentVariable wait(L"BRISVANE_STAND_IN_WAIT_FOR", release);
    HeadlessUi ui;
    click_install(ui, stand_in);
    for (int i = 0; i < 20; ++i) {
        ui.frame();
        Sleep(10);
    }
    EXPECT_FALSE(ui.app.outcome);
    EXPECT_TRUE(ui.shows("Installing Brisvane"));
    EXPECT_TRUE(bar_buttons(ui).empty());

    test::write_file(release, "");
    wait_for_outcome_frames(ui);
    EXPECT_TRUE(ui.shows("Brisvane has been installed"));
}

// A folder Windows would change on the way, or one too long for the Windows
// Installer, ends on the failure page before anything is written or started.
TEST(WorkerThroughTheWindow, AFolderWindowsWouldChangeEndsOnTheFailurePageWithNothingInstalled)
{
    const struct {
        std::string folder;
        std::string message;
    } cases[] = {
        {"C:\\Apps\\Brisvane.",
         "The folder name \"Brisvane.\" ends in a dot, which Windows removes. Type the name without the dot at its "
         "end."},
        {"C:\\" + std::string(250, 'x'),
         "The installation folder is too long: with \\brisvane.exe the path has 266 characters, and Windows "
         "Installer takes at most 259. Choose a shorter folder, for example C:\\Program Files\\Orlamede\\Brisvane."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        test::StandInInstallation stand_in(L"WindowRefusal", 100);
        HeadlessUi ui;
        ui.app.page = WizardPage::Ready;
        ui.app.install_folder = c.folder;
        ui.app.install_environment = stand_in.environment;
        ui.frame();
        ui.click("Install");
        wait_for_outcome_frames(ui);
        EXPECT_TRUE(ui.shows("Installation could not be completed"));
        EXPECT_TRUE(ui.shows(c.message));
        EXPECT_EQ(bar_buttons(ui), (std::vector<Button>{{"Back"}, {"Cancel"}}));
        // Nothing started and nothing written.
        EXPECT_FALSE(test::file_exists(stand_in.record));
        EXPECT_FALSE(test::folder_exists(stand_in.work_folder()));
        EXPECT_FALSE(test::key_exists(stand_in.environment.settings_key));
    }
}

// The Ready page says whose settings Setup writes whenever that is not
// plainly the user at the desktop: another account's (an administrator
// elevated Setup), or Setup's own when whose desktop this is could not be
// told. While the account is still being found, it says so and "Install"
// waits.
TEST(NavigationBar, TheReadyPageNamesTheAccountTheSettingsGoTo)
{
    const auto settings_line = [](const HeadlessUi& ui) {
        for (const std::string& label : ui.labels())
            if (label.rfind("Your settings will be saved for", 0) == 0 || label.rfind("Finding the account", 0) == 0)
                return label;
        return std::string();
    };
    const auto install_enabled = [](const HeadlessUi& ui) { return ui.item("Install").enabled; };
    const struct {
        const char* what;
        SettingsAccount account;
        const char* line;
    } cases[] = {
        {"the desktop's own user", {}, ""},
        {"another user", {"S-1-5-21-1111111111-2222222222-3333333333-1003", "OFFICE\\pat"},
         "Your settings will be saved for OFFICE\\pat."},
        {"another user Windows cannot name", {"S-1-5-21-1-2-3-4242", "S-1-5-21-1-2-3-4242"},
         "Your settings will be saved for S-1-5-21-1-2-3-4242."},
        {"could not tell", {"", "PC-7\\admin"}, "Your settings will be saved for PC-7\\admin."},
    };
    for (const auto& c : cases) {
        HeadlessUi ui;
        ui.app.settings_account = c.account;
        ui.app.page = WizardPage::Ready;
        ui.frame();
        EXPECT_EQ(settings_line(ui), c.line) << c.what;
        EXPECT_TRUE(install_enabled(ui)) << c.what;
    }

    // Still being found: the page says so, and "Install" waits for it.
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    HeadlessUi ui;
    ui.app.find_settings_account = [answered] {
        answered.wait();
        return SettingsAccount{"S-1-5-21-1111111111-2222222222-3333333333-1003", "OFFICE\\pat"};
    };
    ui.app.page = WizardPage::Ready;
    ui.frames(2);
    EXPECT_EQ(settings_line(ui), "Finding the account your settings will be saved for\xe2\x80\xa6");
    EXPECT_FALSE(install_enabled(ui));
    ui.click("Install");
    EXPECT_EQ(ui.app.page, WizardPage::Ready);
    EXPECT_FALSE(ui.app.outcome_receiver);
    answer.set_value();
    for (int i = 0; i < 200 && settings_account_pending(ui.app); ++i) {
        ui.frame();
        Sleep(5);
    }
    ui.frame();
    EXPECT_EQ(settings_line(ui), "Your settings will be saved for OFFICE\\pat.");
    EXPECT_TRUE(install_enabled(ui));

    // A lookup that is still out when the setup closes does not hold it:
    // the app goes at once (were the lookup waited for, this would hang).
    std::promise<void> late;
    std::shared_future<void> late_answer = late.get_future().share();
    {
        HeadlessUi closing;
        closing.app.find_settings_account = [late_answer] {
            late_answer.wait();
            return SettingsAccount{};
        };
        closing.frames(2);
        EXPECT_TRUE(settings_account_pending(closing.app));
    }
    late.set_value();
}

// Setup runs as another account than the one at the desktop: "Install"
// hands its SID to the worker, whose registry steps then open that user's
// hive (here none is loaded, as after a sign-out, so the failure names the
// SID; the hive itself is the run_install tests').
TEST(WorkerThroughTheWindow, TheDesktopUserGetsTheSettings)
{
    const std::string sid = "S-1-5-21-1111111111-2222222222-3333333333-1003";
    test::StandInInstallation stand_in(L"WindowDesktopUser", 100);
    HeadlessUi ui;
    ui.app.settings_account = {sid, "OFFICE\\pat"};
    ui.app.page = WizardPage::Ready;
    ui.app.install_folder = stand_in.install_folder();
    ui.app.install_environment = stand_in.environment;
    ui.frame();
    ui.click("Install");
    wait_for_outcome_frames(ui);
    ASSERT_TRUE(ui.app.outcome->is_failed());
    EXPECT_NE(ui.app.outcome->message.find("(" + sid + ")"), std::string::npos) << ui.app.outcome->message;
    EXPECT_FALSE(test::key_exists(stand_in.environment.settings_key));
}

// Windows may ask a domain controller, which can take seconds: the account
// is found off the window's thread, and not before the first frame is out.
// Under Wine the real lookup finds Setup's own user at the desktop.
TEST(NavigationBar, TheSettingsAccountIsFoundAfterTheFirstFrame)
{
    HeadlessUi ui;
    ui.app.find_settings_account = [] { return find_settings_account(); };
    ui.app.settings_account = {"", "(not looked up)"};
    ui.frame();
    EXPECT_TRUE(ui.app.find_settings_account) << "started in the first frame";
    EXPECT_FALSE(ui.app.settings_account_lookup);
    for (int i = 0; i < 200 && settings_account_pending(ui.app); ++i) {
        ui.frame();
        Sleep(5);
    }
    EXPECT_FALSE(settings_account_pending(ui.app));
    EXPECT_EQ(ui.app.settings_account, SettingsAccount{});
}

} // namespace
} // namespace brisvane
