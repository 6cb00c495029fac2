// The page's side of the web platform, as the object `Wingmere` the game's
// WebAssembly calls in through: the canvas (drawing.js), the sounds' plays
// (sound.js), the clock (clock.js), the DOM's input (input.js), the message
// box and the end screen (box.js), what the page shows (screen.js), the
// files (files.js), a language's texts for the game (texts.js). The
// start-up, start.js, waits for `ready`. Everything with a rule of the game
// in it (masks, cells, input state, pacing, the box's answers) stays on the
// game's side.
import {box, ended} from './box.js';
import {now, pace} from './clock.js';
import * as drawing from './drawing.js';
import * as files from './files.js';
import {takeEvents, waitInput} from './input.js';
import {Layout} from './layout.js';
import {show, showing} from './screen.js';
import {audioState, play, playing, soundsPlaying, stop} from './sound.js';
import {gameTexts} from './texts.js';

// The page's test mode (?test) gives the browser tests their hooks.
const testMode = new URLSearchParams(location.search).has('test');

let catalogueBytes = null;
const Wingmere = {
  testMode,
  screen: show,

  picture: files.picture,
  cutCells: drawing.cutCells,
  arrived: drawing.arrived,
  makeCell: drawing.makeCell,
  open: drawing.open,
  clear: drawing.clear,
  draw: drawing.draw,
  drawGlyph: drawing.drawGlyph,
  pointer: drawing.pointer,
  restoreFrame: drawing.restoreFrame,

  now,
  pace,
  takeEvents,
  waitInput,

  loadSound: files.loadSound,
  play,
  playing,
  stop,

  box,
  ended,
  // The game's texts of a language, for the game's table: their size, then
  // their bytes.
  catalogue: async code => {
    catalogueBytes = await gameTexts(code);
    return catalogueBytes?.length ?? -1;
  },
  catalogueBytes: () => catalogueBytes,
  // A recorded game is played back in the test mode only.
  replayFetch: async () => -1,
};
window.Wingmere = Wingmere;

// The start waits for this: the test mode's hooks, before the game runs.
// Its module is a file of its own, named in the page's list of files.
export const ready = testMode ?
  import(`./${files.testModule}`).then(m => m.install(
    Wingmere, {showing, audioState, soundsPlaying, Layout})) :
  Promise.resolve();
