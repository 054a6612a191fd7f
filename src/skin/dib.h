#pragma once

#include <FreeImage.h>
#include <memory>

// A FreeImage bitmap that unloads itself.
struct DibDeleter {
    void operator()(FIBITMAP* dib) const
    {
        if (dib)
            FreeImage_Unload(dib);
    }
};
using Dib = std::unique_ptr<FIBITMAP, DibDeleter>;
