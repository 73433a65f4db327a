-- The songs each level allows. A multilevel names one of these functions in its
-- "levelmusicscript" attribute, "levelmusic_default" when it names none; the game window
-- calls it with no arguments after loading the multilevel.

-- Song names as the music system knows them.
local CALM = { "meditation", "2oclock" }
local BUSY = { "redcat", "sparky", "boulangerie", "muito" }

local function allow(songs)
  local i = 1
  while songs[i] ~= nil do
    addAllowedSong(songs[i])
    i = i + 1
  end
end

function levelmusic_default()
  allow(BUSY)
  allow(CALM)
  setRepeatSameSong(false)
end

function levelmusic_lab()
  allow(CALM)
  setRepeatSameSong(false)
end

function levelmusic_deadly()
  allow(BUSY)
  setRepeatSameSong(true)
end
