#ifndef DOZE_XMLREADCHECK_H
#define DOZE_XMLREADCHECK_H

#include <string>
#include <vector>

namespace DOZE {

class XmlElement;

// Notes, while it lives, the attributes that XmlElement's number and bool queries find but
// cannot read whole as their type: "abc" or "12px" for a number, a number out of an int's
// range or not finite, a bool other than "true" or "false". The queries still answer as
// always (what reads, reads); a reader of a file that must load whole makes a check around
// its reading and asks it afterwards. The number setters note the same way what no query
// would read whole (a number that is not finite), so that a writer of such a file can refuse
// to write it. Checks nest: the innermost one notes. Main thread only.
class XmlReadCheck {
public:
    XmlReadCheck();
    ~XmlReadCheck();
    XmlReadCheck(const XmlReadCheck&) = delete;
    XmlReadCheck& operator=(const XmlReadCheck&) = delete;

    // Each as element, attribute and text: level edgeleft="abc".
    const std::vector<std::string>& getUnreadable() const { return unreadable; }
    // The noted attributes joined by ", "; empty when none.
    std::string describe() const;

    // Called by the queries and the number setters.
    static void noteUnreadable(const XmlElement& element, const std::string& attribute,
                               const char* text);

private:
    XmlReadCheck* outer;
    std::vector<std::string> unreadable;
};

} // namespace DOZE

#endif
