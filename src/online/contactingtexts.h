#ifndef CONTACTINGTEXTS_H
#define CONTACTINGTEXTS_H

// The string-table keys of the "contacting the server" texts, shown in turn while a request
// runs, and how long each stays.
namespace ContactingTexts {
constexpr const char* KEYS[] = {"contactingserver1", "contactingserver2", "contactingserver3"};
constexpr int COUNT = 3;
constexpr double SECONDS_EACH = 0.3;
} // namespace ContactingTexts

#endif
