/*
 * Formats whole seconds, hundredths and fractional seconds as minute-and-second strings. Each one
 * splits off minutes by integer division and pads the remainder through twoDigits or minDigits.
 */
#include "dozetime.h"

#include <cmath>

#include "dozemath.h"
#include "dozetext.h"

namespace DOZE {

namespace {

// "00" when at or below zeroLimit, the plain number above nineLimit, else a leading zero.
std::string twoDigits(int value, int whole, int zeroLimit, int nineLimit)
{
    // Negative remainders also land here: -90 seconds leaves minutes -1 and rest -30, so the
    // result is "-1:00".
    if (whole <= zeroLimit) {
        return "00";
    }
    if (whole < 0 || whole > nineLimit) {
        return intToString(value);
    }
    return "0" + intToString(value);
}

} // namespace

std::string timeSecondsToSecondDisplay(int seconds)
{
    // For example, 75 gives minutes 1 and rest 15, and 15 is above nineLimit 9, so the result is
    // "1:15".
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    return intToString(minutes) + ":" + twoDigits(rest, rest, 0, 9);
}

std::string doubleTimeSecondsToSecondDisplay(double seconds, bool roundUp)
{
    return timeSecondsToSecondDisplay(truncateToInt(roundUp ? std::ceil(seconds) : seconds));
}

std::string timeHundredthsToHundredthsDisplay(int hundredths)
{
    // For example, 6543 gives minutes 1 and rest 543, then seconds 5 and cents 43. The seconds
    // test uses rest in hundredths: 100 to 999 gets a leading zero, so this prints "05".
    const int minutes = hundredths / 6000;
    const int rest = hundredths - 6000 * minutes;
    const int seconds = rest / 100;
    const int cents = rest - 100 * seconds;
    return intToString(minutes) + ":" + twoDigits(seconds, rest, 99, 999) + "." +
           twoDigits(cents, cents, 0, 9);
}

int timeMStoHundredths(int milliseconds)
{
    // Adding 0.5 before rounding down rounds halves up: 1235 ms gives 124.
    return roundDownToInt(milliseconds / 10.0 + 0.5);
}

std::string getTimePreciseString(double seconds)
{
    const int whole = truncateToInt(seconds);
    const int minutes = whole / 60;
    const int rest = whole - 60 * minutes;
    // The fraction is truncated, not rounded: 65.25 gives 250.
    const int milliseconds = truncateToInt((seconds - whole) * 1000.0);
    std::string minutesText = intToString(minutes);
    std::string secondsText = intToString(rest);
    std::string millisecondsText = intToString(milliseconds);
    minDigits(minutesText, 2);
    minDigits(secondsText, 2);
    minDigits(millisecondsText, 3);
    return minutesText + ":" + secondsText + ":" + millisecondsText;
}

std::string getTimeString(double seconds)
{
    // 6000 seconds is 100 minutes.
    return seconds >= 6000.0 ? "-" : getTimePreciseString(seconds);
}

} // namespace DOZE
