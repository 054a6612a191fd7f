#pragma once

#include "mainwindow/program_state.h"

#include <QString>
#include <functional>
#include <memory>

class frmCogwell;
class MessagePresenter;
class PlainMessageBox;
class QSplashScreen;
class QWidget;
class QTranslator;
class SingleInstance;
class SoundDevice;

// The start-up sequence: settings, string library, the single running copy, the splash, the
// sound device and the program's sounds, the skins, the data, and the hand-over to the main
// window. Owns the program's shared state and the main window for the life of the program.
// Each step has the number that the start-up error message reports.
class Startup {
public:
    using DeviceOpener = std::function<std::unique_ptr<SoundDevice>(MessagePresenter&)>;

    // The seams: plain boxes for start-up failures, the wall clock, the screen the skins must
    // fit, and the sound output (defaults to the system's).
    Startup(QString programFolder, MessagePresenter& presenter, PlainMessageBox& plainBox,
            const Clock& clock, const ScreenInfo& screen, DeviceOpener openDevice = {});
    ~Startup();

    // Runs the sequence up to the main window. False when the program must end now: an error
    // was reported, no skin fits the screen, or another copy runs (then exitCode() is 0).
    bool run();
    int exitCode() const { return m_exitCode; }

    // The folder of the single-copy lock and socket (tests keep their runs apart with it);
    // empty: the user's own runtime folder.
    void setInstanceFolder(const QString& folder) { m_instanceFolder = folder; }
    // The root of the user's data folder of an installed program (tests keep theirs apart with
    // it); empty: $XDG_DATA_HOME or ~/.local/share.
    void setUserDataRoot(const QString& root) { m_userDataRoot = root; }

    ProgramState& state() { return m_state; }
    frmCogwell* mainWindow() const { return m_window.get(); }
    // Called when the person leaves the program from the main window (whichever window is
    // current: settings may build it again).
    void setOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }

private:
    void fail(int step, const QString& description);
    bool prepareFolders();
    bool becomeTheOnlyCopy();
    void showSplash();
    void openSounds();
    void makeFramework();
    bool chooseSkin();
    void LoadAllData();
    void openWindow(QWidget* splash);
    // Builds the main window again in another language or skin, on the main menu (the player
    // list without a player).
    void rebuildWindow(const QString& language, const QString& skin);

    ProgramState m_state;
    DeviceOpener m_openDevice;
    int m_exitCode = 0;
    QString m_instanceFolder;
    QString m_userDataRoot;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<QSplashScreen> m_splash;
    std::unique_ptr<frmCogwell> m_window;
    std::function<void()> m_onClosed;
    // The buttons of the system's boxes (OK, Cancel, Yes, No) in the library's language.
    std::unique_ptr<QTranslator> m_buttonTexts;
};
