-- Every binding the game registers for its start-up scripts.
function tip()
  setTipTitle("A tip")
  setTipText("Eat what is smaller")
  setTipImage("tip_goo")
  activateTipWindow()
  local n = getNumPlayers()
  if get2PlayerControl(1) and isLevelDeadly() then startOnSubLevel("b") end
  setNextLevelTriggerArea(400)
end
function music()
  addAllowedSong("redcat")
  setRepeatSameSong(true)
end
function comic()
  local c = createComic("comic_lab_start1")
  local d = createComicNonChunked("comic_lab_end")
  setNumScrollPanels(c, 2)
  addSnapPoint(c, 10)
  addText(c, "goo", 10, 20, 300, 80)
  alternateComicButtonPos(d)
  addWhiteBlock(c, 0, 510, 800, 600)
  addMouseOver(c, "The goo", 470, 280, 640, 420, 555, 270)
end
function activate()
  activateScript("a")
  activateScriptMessage("b")
  nextInMultiLevel()
end
function recurse() return recurse() end
