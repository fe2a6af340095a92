#pragma once
// How a shown video ended, as the video-ad service reports it to a result callback.

namespace engine::ads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* nameOf(ShowResult result);

} // namespace engine::ads
