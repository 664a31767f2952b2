// The exercise library is made of the area folders' classes; this unit only
// gives the library a source while areas are still being added.
namespace exercises {
int librarySentinel = 0;
}
