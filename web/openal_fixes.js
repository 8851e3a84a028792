// Emscripten 3.1.6's OpenAL (Web Audio) seeks only within a source's first queued buffer: past it a
// misspelt property throws, and with every buffer played it reads past the queue's end. The game's
// music streams through queued buffers and moves within them (AL_SAMPLE_OFFSET), so here is the same
// seek over the whole queue.
AL.sourceSeek = function (src, offset) {
  var playing = src.state == 0x1012; /* AL_PLAYING */
  if (playing) AL.setSourceState(src, 0x1011); /* AL_INITIAL */
  var queue = src.bufQueue;
  if (queue.length > 0 && queue[0].audioBuf !== null) {
    var index = 0;
    while (index < queue.length - 1 && queue[index].audioBuf && offset > queue[index].audioBuf.duration) {
      offset -= queue[index].audioBuf.duration;
      index++;
    }
    src.bufsProcessed = index;
    src.bufOffset = offset;
  }
  if (playing) AL.setSourceState(src, 0x1012);
};
