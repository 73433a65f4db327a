#pragma once

class AssetWriter;

// Each generator writes one family of demo files and returns false when one failed.
bool generateTestPictures(const AssetWriter& writer);
