#ifndef PATHENGINE_H
#define PATHENGINE_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

class ElementPath;

// The registry of one level's paths, in the order they were added (the file's order,
// layer by layer). The same path or name may be added more than once.
class PathEngine {
public:
    void addPath(const boost::shared_ptr<ElementPath>& path) { paths.push_back(path); }
    int getNumPaths() const { return static_cast<int>(paths.size()); }
    // Empty for an index outside [0, count).
    boost::shared_ptr<ElementPath> getPath(int i) const;
    // The first path added whose name equals name exactly; empty when none.
    boost::shared_ptr<ElementPath> getPath(const std::string& name) const;

private:
    std::vector<boost::shared_ptr<ElementPath>> paths;
};

#endif
