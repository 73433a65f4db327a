#ifndef DOZE_TIME_H
#define DOZE_TIME_H

#include <string>

// Times as the player reads them.
namespace DOZE {

// Minutes, a colon and two-digit seconds: 75 gives "1:15", -90 gives "-1:00".
std::string timeSecondsToSecondDisplay(int seconds);
// Of ceil(seconds) when roundUp, else of seconds truncated towards zero.
std::string doubleTimeSecondsToSecondDisplay(double seconds, bool roundUp);
// Minutes, colon, two-digit seconds, point, two-digit hundredths: 6543 gives "1:05.43".
std::string timeHundredthsToHundredthsDisplay(int hundredths);
// floor(ms / 10 + 0.5).
int timeMStoHundredths(int milliseconds);
// "mm:ss:mmm": 65.25 gives "01:05:250".
std::string getTimePreciseString(double seconds);
// "-" from 6000 seconds on, else getTimePreciseString.
std::string getTimeString(double seconds);

} // namespace DOZE

#endif
