-- Comics told before and after levels. A multilevel names these functions in its
-- "comicstartfunction" and "comicendfunction" attributes; they are called with no
-- arguments once the comic manager exists. Only the program's globals are available here.

-- Panels are laid out on an 800 x 600 page.
local PAGE_WIDTH = 800
local MARGIN = 40

local function captionBox(comic, text, top)
  addText(comic, text, MARGIN, top, PAGE_WIDTH - MARGIN, top + 60)
end

function comic_lab_start()
  local comic = createComicNonChunked("comic_lab_start")
  setNumScrollPanels(comic, 1)
  addWhiteBlock(comic, 0, 520, PAGE_WIDTH, 600)
  captionBox(comic, "A drop of grey goo escapes from the laboratory bench...", 530)
  addMouseOver(comic, "The goo", 300, 200, 500, 400, 400, 180)
end

function comic_lab_end()
  local comic = createComicNonChunked("comic_lab_end")
  setNumScrollPanels(comic, 1)
  captionBox(comic, "...and the whole laboratory is gone. Outside, the world is waiting.", 40)
  alternateComicButtonPos(comic)
end
