// Sound: the plays of the game's sounds on Web Audio (the music as a media
// element) and their channel handles. The files arrive and decode through
// files.js, ahead of the audio context, which the browser lets run only
// after the player's first key, touch or click.
import {SampleRate, sound, Voices} from './files.js';

const MaxPlays = Voices;  // sounds heard at once, as in the desktop mixer

let audio = null;
const plays = new Map();
let lastChannel = 0;

// The player's mute, kept for the next visit. A page that may not store it
// (a private window, storage turned off) still mutes for this visit.
const MutedKey = 'wingmere2.muted';
let muted = (() => {
  try {
    return localStorage.getItem(MutedKey) === '1';
  } catch {
    return false;
  }
})();
export const isMuted = () => muted;

// 'none' before the first key, touch or click (and while muted from the
// start); else the context's state.
export const audioState = () => audio?.state ?? 'none';
// Plays the page has started and not yet seen end.
export const soundsPlaying = () =>
  [...plays.values()].filter(p => p.src).length;

// Muting ends every play, so nothing sounds again later, and suspends the
// context; unmuting (a press of the player's, which browsers let start
// sound) starts it again, and the game's music starts afresh with its next
// frame.
export function setMuted(on) {
  muted = on;
  try {
    localStorage.setItem(MutedKey, on ? '1' : '0');
  } catch {
    // Kept for this visit only.
  }
  if (!on) return startAudio();
  for (const chn of [...plays.keys()]) stop(chn);
  pauseAudio();
}

// Never throws: a browser that refuses sound still lets the key or touch
// that asked for it reach the game. A muted page makes no context at all.
// A long sound the browser held back until a press plays from this one.
export function startAudio() {
  if (muted) return;
  try {
    if (!audio) audio = new AudioContext({sampleRate: SampleRate});
    if (audio.state === 'suspended' && !document.hidden)
      audio.resume().catch(() => {});
  } catch (e) {
    console.warn(`Wingmere-2 plays without sound: ${e.message}`);
  }
  if (!document.hidden) resumeStreams();
}

// A hidden page is silent; it sounds again where it stopped.
export function pauseAudio() {
  if (audio?.state === 'running') audio.suspend().catch(() => {});
  for (const p of plays.values()) p.src?.element?.pause();
}
export function resumeAudio() {
  if (muted) return;
  if (audio?.state === 'suspended') audio.resume().catch(() => {});
  resumeStreams();
}
function resumeStreams() {
  for (const p of plays.values()) {
    const el = p.src?.element;
    if (el?.paused && !el.ended) el.play().catch(() => {});
  }
}

// A sound's handle comes at once; a play asked for before the sound is
// ready begins when it is. While muted a play gets a handle of its own,
// which never plays, as on a machine without sound.
export function play(snd) {
  const s = sound(snd);
  if (!s || s.failed) return 0;
  if (muted) return ++lastChannel;
  startAudio();
  if (!audio) return 0;
  if (plays.size >= MaxPlays) {
    // All slots busy: the play closest to its end makes room.
    let first = null;
    for (const [chn, p] of plays)
      if (!first || p.end < plays.get(first).end) first = chn;
    stop(first);
  }
  const chn = ++lastChannel;
  const p = {src: null, end: Infinity};
  plays.set(chn, p);
  const start = () => {
    if (plays.get(chn) !== p) return;  // stopped while it came
    if (s.stream) return stream(s, chn, p);
    if (!s.buffer) return plays.delete(chn);
    p.src = audio.createBufferSource();
    p.src.buffer = s.buffer;
    p.src.connect(audio.destination);
    p.src.onended = () => plays.delete(chn);
    p.src.start();
    p.end = audio.currentTime + s.buffer.duration;
  };
  if (s.buffer || s.stream) start(); else s.ready.then(start);
  return chn;
}

// A long sound plays as a media element. One the browser holds back (no
// press yet, as a phone may rule) counts as playing and starts with the
// next press, so that the game does not ask for it again every frame.
function stream(s, chn, p) {
  const el = new Audio(s.stream);
  p.src = {
    element: el,
    stop() {
      el.onended = el.onerror = null;
      el.pause();
      el.removeAttribute('src');
      el.load();  // lets the element's decoder go
    },
  };
  el.onended = () => plays.delete(chn);
  el.onloadedmetadata = () => {
    p.end = audio.currentTime + el.duration;
  };
  el.onerror = () => {
    s.failed = true;  // asked for again, it would fail every frame
    plays.delete(chn);
    console.warn('Wingmere-2: die Musik lässt sich nicht abspielen.');
  };
  if (!document.hidden) el.play().catch(() => {});
}
export function playing(chn) {
  return plays.has(chn) ? 1 : 0;
}
export function stop(chn) {
  const p = plays.get(chn);
  if (!p) return;
  plays.delete(chn);
  if (p.src) {
    p.src.onended = null;
    p.src.stop();
  }
}
