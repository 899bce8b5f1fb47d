#pragma once
// A file of sound alone (an MP3, FLAC or WAV file) is played by a pipeline of its own: the file,
// decodebin and the audio output. playbin reaches the same decoder, but picking it and building
// its sinks' chains takes about twice as long before the first sample, which is what a user
// waits for after opening a song. Whatever else such a file turns out to hold is handed back to
// playbin: the caller is told, and plays the file as any other.

#include <QString>
#include <atomic>
#include <cstddef>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace tarvina {

// Whether the first bytes of a file are those of a format that holds one stream of sound and
// nothing else: an ID3v2 tag, an MPEG audio frame, FLAC or WAV.
bool beginsAsSoundOnly(const unsigned char* head, std::size_t size);
// The same for the file at a path; false when it cannot be read.
bool soundOnlyFile(const QString& path);

// What decodebin has found in the file, written on its streaming threads.
struct SongStreams {
    GstElement* output = nullptr;    // the audio output's bin, in the pipeline
    std::atomic<int> sounds{0};      // linked to the output: at most one
    std::atomic<bool> other{false};  // anything else: the file is for playbin
};

// The pipeline for a file: URI: its source, decodebin and the output (the streams' bin, which it
// takes). Null when the URI has no source.
GstElement* makeSongPipeline(const char* uri, SongStreams& streams);

// The message the pipeline posts on its bus as soon as the file shows more than one sound.
bool isNotASongMessage(GstMessage* message);

}  // namespace tarvina
