#ifndef DOZE_MOUSEMESSAGE_H
#define DOZE_MOUSEMESSAGE_H

namespace DOZE {

// A recorded mouse message; kept for its users, nothing in this program makes one.
class MouseMessage {
public:
    MouseMessage() = default;
    MouseMessage(int messageType, int messageX, int messageY)
        : type(messageType), x(messageX), y(messageY)
    {
    }

    int type = 0;
    int x = 0;
    int y = 0;
};

} // namespace DOZE

#endif
