#include "debugfile.h"

#include "dozepathnames.h"
#include "dozetext.h"

DebugFile* DebugFile::pinstance = nullptr;

DebugFile* DebugFile::instance()
{
    if (!pinstance) {
        pinstance = new DebugFile();
    }
    return pinstance;
}

void DebugFile::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

DebugFile::DebugFile()
    : path(DOZE::Pathnames::instance()->getPreferences() + "debugfile.txt"),
      file(std::fopen(path.c_str(), "w"))
{
}

DebugFile::~DebugFile()
{
    if (file) {
        std::fclose(file);
    }
}

void DebugFile::writeLine(const std::string& text)
{
    if (!file) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

void DebugFile::writeInt(int n)
{
    writeLine(DOZE::intToString(n) + "\n");
}
