#ifndef FRONTENDSERVICES_H
#define FRONTENDSERVICES_H

#include "dozemanagerservices.h"

#include <memory>

// The GUI manager's services as the game provides them: the options store and display
// modes, the advertisements, cheats, particles, console, menu music, music system,
// controller stub, the game's event hook, the loading picture and the eaten totals.
// Installed by DGUIinit; owns the manager's particle pool and console.
class FrontEndServices : public DOZE::ManagerServices {
public:
    FrontEndServices();
    ~FrontEndServices() override;

    int getWidth() const override;
    int getHeight() const override;
    int getGameWidth() const override;
    int getGameHeight() const override;
    int getUseDepth() const override;
    bool getVSync() const override;
    bool getWindowed() const override;
    std::string getWindowTitle() const override;
    void setDefaultResolution() override;
    void writeOptions() override;
    int getNumRuns() const override;
    void setHighDetail(bool high) override;
    bool getCustomCursor() const override;
    bool isJoystickOn() const override;
    bool isValidResolution(int width, int height, int depth, bool windowed) const override;

    void updateSplashAds() override;
    void updateCheats() override;
    void updateIntroLoop(double dt) override;
    void updateMusicSystem(double dt) override;
    void updateControllerLast() override;
    int getSafeAreaFrameMode() const override;

    void createParticleEngine(DOZE::Window* root, int count) override;
    ParticleEngine* getParticleEngine() const override;
    void updateParticleEngine() override;
    void drawParticleEngine() override;
    void deleteParticleEngine() override;

    void createConsolePrompt(DOZE::Manager* manager) override;
    DOZE::ConsolePrompt* getConsolePrompt() const override;
    bool getConsolePromptOpen() const override;
    void setConsolePromptOpen(bool open) override;
    void consoleMessageCallback(DOZE::DEvent& e) override;
    void updateConsolePrompt() override;
    void drawConsolePrompt() override;
    void deleteConsolePrompt() override;

    void gameEventHook(DOZE::DEvent& e) override;
    void drawLoadingGraphic(float r, float g, float b) override;
    void deleteLoadingGraphic() override;
    int getNumEatenSpecificType(const std::string& name) const override;

private:
    std::unique_ptr<ParticleEngine> particleEngine;
    std::unique_ptr<DOZE::ConsolePrompt> consolePrompt;
};

#endif
