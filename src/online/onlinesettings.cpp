/*
 * Builds the online services' settings from the program's options. Addresses, account and access
 * code are copied as given. Each time-out is taken only when its option is positive, so 0 or a
 * negative value keeps the default.
 */
#include "onlinesettings.h"

#include "options.h"

OnlineSettings OnlineSettings::fromOptions(const Options& options)
{
    OnlineSettings settings;
    settings.scoreServer = options.getScoreServerAddress();
    settings.adServer = options.getAdServerAddress();
    settings.account = options.getOnlineAccount();
    settings.accessCode = options.getOnlineAccessCode();
    if (options.getOnlineConnectTimeoutMs() > 0)
        settings.limits.connectTimeoutMs = options.getOnlineConnectTimeoutMs();
    if (options.getOnlineTimeoutMs() > 0)
        settings.limits.totalTimeoutMs = options.getOnlineTimeoutMs();
    if (options.getOnlineScriptWaitMs() > 0)
        settings.scriptWaitMs = options.getOnlineScriptWaitMs();
    return settings;
}
