-- Tips shown in the game window's tip dialog. A multilevel names one of these functions in
-- its "tipscriptfunction" attribute; the game window calls it with no arguments.
-- Only the program's globals are available here (no standard library).

local function showTip(title, text, image)
  setTipTitle(title)
  setTipText(text)
  if image ~= nil then
    setTipImage(image)
  end
  activateTipWindow()
end

-- The controls, worded for the control method in use.
local function controlsText()
  local method = getEffectiveControlMethod()
  if method == "joystick" or method == "physicaljoystick" then
    return "Steer the goo with the left stick."
  end
  return "Steer the goo with the mouse, or with the W, A, S and D keys."
end

function tips_lab1()
  showTip("Eat to grow",
          controlsText() .. "\nTouch anything smaller than you to eat it. Stay away from what is bigger.")
end

function tips_lab2()
  showTip("Bigger and bigger",
          "Every meal adds its size to yours. When you are big enough the next part of the level opens around you.")
end

function tips_lab3()
  showTip("Careful", "Some creatures fight back. They can hurt you even when they are smaller than you.")
end

function tips_lab4()
  if getNumPlayers() == 2 then
    showTip("Two goos", "Both players grow on their own. The level ends when one of you is big enough.")
  else
    showTip("Against the clock", "Finish quickly to earn a better medal.")
  end
end

function tips_deadly()
  if isLevelDeadly() then
    showTip("Deadly", "In a deadly level anything that hurts you eats you instead.")
  end
end
