#ifndef GALLERYPAGE_H
#define GALLERYPAGE_H

#include "dozewindow.h"

class EntityGallery;

// One page of the entity gallery, holding its cells. When it has slid out, the gallery
// loads the pictures of the page that comes next, before that page slides in.
class GalleryPage : public DOZE::Window {
public:
    explicit GalleryPage(EntityGallery& gallery);
    ~GalleryPage() override;

    void transitionFinished(bool in) override;

private:
    EntityGallery& gallery;
};

#endif
