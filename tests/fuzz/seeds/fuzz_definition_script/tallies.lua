entDefNew() entDefSetName("mouse_base") elementEntityDefsAddDef()
eatenEntityDefsAddAndSetEatenName("mice")
eatenEntityDefsSetEatenName("mouse_base", "mice")
readIntersections()
eatenEntityDefsInitDefs()
setAICategoriesFromStrings()
if isIOS() == false and isDownloadable() ~= nil then BrambleAlert("done") end
