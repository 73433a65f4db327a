/*
 * Maps each start-failure cause to the string-table key of its notice; a value outside the enum
 * falls back to the damaged-files key.
 */
#include "levelstartfailure.h"

const char* LevelStartFailure::noticeKey(Cause cause)
{
    switch (cause) {
    case UNUSABLE_NAME:
        return "levelnotplayablename";
    case MISSING_FILES:
        return "levelnotplayablemissing";
    case DAMAGED_FILES:
        return "levelnotplayabledamaged";
    case NO_GOO_START:
        return "levelnotplayablenostart";
    case PLAYERS:
        return "levelnotplayableplayers";
    }
    return "levelnotplayabledamaged";
}
