// The page's side of the web platform, as the object `Wingmere` the game's
// WebAssembly calls in through: the canvas (drawing.js), the sounds' plays
// (sound.js), the clock (clock.js), the DOM's input (input.js), the message
// box and the end screen (box.js). The files come through files.js, the
// start-up is start.js's. Everything with a rule of the game in it (masks,
// cells, input state, pacing, the box's answers) stays on the game's side.
import {box, ended} from './box.js';
import {now, pace} from './clock.js';
import * as drawing from './drawing.js';
import {takeEvents, waitInput} from './input.js';
import {firstWait, mode, say, testMode} from './mode.js';
import {audioState, play, playing, soundsPlaying, stop} from './sound.js';

const Wingmere = {
  say,
  testMode,
  loading: () => mode() === 'loading',
  firstWait,

  picture: WingmereFiles.picture,
  cutCells: drawing.cutCells,
  arrived: drawing.arrived,
  makeCell: drawing.makeCell,
  open: drawing.open,
  clear: drawing.clear,
  draw: drawing.draw,
  drawGlyph: drawing.drawGlyph,
  frameShown: drawing.frameShown,
  pointer: drawing.pointer,
  restoreFrame: drawing.restoreFrame,

  now,
  pace,
  takeEvents,
  waitInput,

  loadSound: WingmereFiles.loadSound,
  play,
  playing,
  stop,

  box,
  ended,
  // A recorded game is played back in the test mode only.
  replayFetch: async () => -1,

  // The start waits for this: the test mode's hooks, before the game runs.
  ready: testMode ? import('./page_test.js').then(m => m.install(
    Wingmere, {mode, audioState, soundsPlaying})) : Promise.resolve(),
};
window.Wingmere = Wingmere;
