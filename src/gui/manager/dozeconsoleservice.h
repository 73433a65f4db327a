#ifndef DOZE_CONSOLESERVICE_H
#define DOZE_CONSOLESERVICE_H

namespace DOZE {

class ConsolePrompt;
class DEvent;
class Manager;

// The developer console: made by the manager's constructor, destroyed in its teardown,
// updated and drawn each frame; while open it takes the GUI events. The implementation
// owns the console. Installed through Service<ConsoleService>; the Null has no console.
class ConsoleService {
public:
    class Null;
    virtual ~ConsoleService() = default;

    virtual void createConsolePrompt(Manager* manager) = 0;
    virtual ConsolePrompt* getConsolePrompt() const = 0;
    virtual bool getConsolePromptOpen() const = 0;
    virtual void setConsolePromptOpen(bool open) = 0;
    virtual void consoleMessageCallback(DEvent& e) = 0;
    virtual void updateConsolePrompt() = 0;
    virtual void drawConsolePrompt() = 0;
    virtual void deleteConsolePrompt() = 0;
};

class ConsoleService::Null : public ConsoleService {
public:
    void createConsolePrompt(Manager*) override {}
    ConsolePrompt* getConsolePrompt() const override { return nullptr; }
    bool getConsolePromptOpen() const override { return false; }
    void setConsolePromptOpen(bool) override {}
    void consoleMessageCallback(DEvent&) override {}
    void updateConsolePrompt() override {}
    void drawConsolePrompt() override {}
    void deleteConsolePrompt() override {}
};

} // namespace DOZE

#endif
