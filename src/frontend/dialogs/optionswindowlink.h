#ifndef OPTIONSWINDOWLINK_H
#define OPTIONSWINDOWLINK_H

// What the settings dialogs ask of the options window ("optionswindow") that opens them.
// The options window derives from it; the dialogs find it by name and do without it while
// the screen of that name is something else.
class OptionsWindowLink {
public:
    static constexpr const char* NAME = "optionswindow";

    virtual ~OptionsWindowLink() = default;

    // The options window under the manager's root, or null.
    static OptionsWindowLink* find();

    // While true the options window draws neither its frame nor its children.
    virtual void setCoveredInfront(bool covered) = 0;
    // Closes the options window back to the screen that opened it.
    virtual void transitionOptionsToPrevious() = 0;
};

#endif
