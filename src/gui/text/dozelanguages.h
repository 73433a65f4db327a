#ifndef DOZE_LANGUAGES_H
#define DOZE_LANGUAGES_H

namespace DOZE {

// The current language and the fonts and translated pictures that go with it. Nothing in
// the program changes it, so it stays English. Singleton.
class Languages {
public:
    enum Language {
        ENGLISH  = 0,
        FRENCH   = 1,
        GERMAN   = 2,
        ITALIAN  = 3,
        JAPANESE = 4,
        POLISH   = 5,
        RUSSIAN  = 6,
        SPANISH  = 7,
    };

    static Languages* instance();
    static void deleteInstance();

    Languages(const Languages&) = delete;
    Languages& operator=(const Languages&) = delete;

    int getCurrentLanguage() const { return language; }
    void setOverrideCurrentLanguage(int newLanguage) { language = newLanguage; }

    bool useJapaneseFont() const;
    // Neither English nor Japanese.
    bool useInternationalFont() const;
    // German, Japanese, Polish or Spanish.
    bool showTitleTranslation() const;
    // German or later (a negative number counts too).
    bool showOptionsTranslation() const;
    bool localizeSubtitles() const;

private:
    Languages() = default;
    ~Languages() = default;

    static Languages* pinstance;

    int language = ENGLISH;
};

} // namespace DOZE

#endif
