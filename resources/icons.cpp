// The program's icon, 32 x 32 in 16 colours: a person bent over the open bonnet of a grey
// car. The main frame shows it as iconProgram; the search dialog and the found-address
// list carry the same picture under their own ids. '.' is transparent.
#include "platform/pm.h"
#include "resources/ids.h"

namespace {

const std::vector<const char*> mechanicRows = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".................88.............",
    "................87.8............",
    "................87.88888888888..",
    "...........666.87..8BBBB8BBBB8..",
    "...........DDD8.7..8BBBB8BBBB8..",
    "..........CDDD87...8BBBB8BBBB8..",
    ".......CCCCDDD7....8BBBB8BBBB8..",
    "......CCCD..D87....8BBBB8BBBB8..",
    "....CCCCCCCD87888888888888888888",
    "...1CC111..CD6666608888888888888",
    "...111111..8007C0008888888888888",
    "...111111..77777777777777777777C",
    "...11.11..EE8888888888888888888C",
    "...11.11..EE8888888888888888888C",
    "...11.11..EE80000088888880000088",
    "...11.11...880888088888880888088",
    "...11.11.....08780.......08780..",
    "...11.11.....08880.......08880..",
    "...11.11.....00000.......00000..",
    "...11.11........................",
    "..000.000.......................",
    "................................",
};

const PixelArt mainIcon{iconProgram, 32, 32, 0, 0, mechanicRows};
const PixelArt searchIcon{iconSearch, 32, 32, 0, 0, mechanicRows};
const PixelArt foundListIcon{iconFoundList, 32, 32, 0, 0, mechanicRows};

PmResourceRegistrar registrar({{}, {}, {}, {&mainIcon, &searchIcon, &foundListIcon}, {}});

}  // namespace
