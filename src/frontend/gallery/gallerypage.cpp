/*
 * One gallery page; after it slides out, it makes the gallery load the current page's pictures.
 */
#include "gallerypage.h"

#include "entitygallery.h"

GalleryPage::GalleryPage(EntityGallery& owner)
    : gallery(owner)
{
}

GalleryPage::~GalleryPage() = default;

void GalleryPage::transitionFinished(bool in)
{
    if (!in)
        gallery.loadCurrentSubWindowImages();
    DOZE::Window::transitionFinished(in);
}
