-- Comics told before and after levels. A multilevel names these functions in its
-- "comicstartfunction" and "comicendfunction" attributes; they are called with no
-- arguments once the comic manager exists. Only the program's globals are available here.

-- Texts and white blocks are laid out on an 800 x 600 page and scaled to the large page;
-- hover regions and the points of their tags are in the comic window's own pixels. The
-- pictures are drawn for the 1024 x 768 comic window.
local PAGE_WIDTH = 800
local MARGIN = 40

local function captionBox(comic, text, top)
  addText(comic, text, MARGIN, top, PAGE_WIDTH - MARGIN, top + 60)
end

function comic_lab_start()
  local first = createComic("comic_lab_start1")
  setNumScrollPanels(first, 2)
  addWhiteBlock(first, 0, 510, PAGE_WIDTH, 600)
  captionBox(first, "A drop of grey goo escapes from the laboratory bench...", 520)
  addMouseOver(first, "The goo", 470, 280, 640, 420, 555, 270)

  local second = createComic("comic_lab_start2")
  setNumScrollPanels(second, 1)
  addWhiteBlock(second, 0, 510, PAGE_WIDTH, 600)
  captionBox(second, "...and it is hungry. Eat what is smaller than you!", 520)
  addMouseOver(second, "Bigger already", 380, 200, 640, 420, 510, 190)
end

function comic_lab_end()
  local comic = createComic("comic_lab_end")
  setNumScrollPanels(comic, 1)
  captionBox(comic, "...and the whole laboratory is gone. Outside, the world is waiting.", 30)
  alternateComicButtonPos(comic)
end
