#pragma once
// The tags GStreamer reads from a file (ID3v1/v2, APE, Vorbis comments, MP4 atoms) or a stream
// (a station's ICY title), taken into what the player shows of a track.

#include "platform/media/media_engine.h"

typedef struct _GstMessage GstMessage;
typedef struct _GstTagList GstTagList;

namespace tarvina {

// Whether a tag message carries something the player shows. The rest (the bit rates a parser
// posts as it goes, codec names) is dropped on the streaming thread; any thread.
bool showsTags(GstMessage* tagMessage);

// What the list says, over what tags held; true when anything changed. A picture's bytes are
// copied (the front cover when there are several).
bool mergeTags(const GstTagList* list, MediaTags& tags);

}  // namespace tarvina
