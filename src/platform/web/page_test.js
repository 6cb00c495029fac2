// The page's test mode (?test) only; the players' page never loads this.
// What the browser tests read, as `wingmereTest`: the page's mode, the
// frames shown, the pictures drawn in the last one, the box, the sound's
// state and its plays, each sound the game asked for and in which frame.
// Nothing of the page reads it back. And a recorded game, named by
// `?replay=URL` on the page's own server, played back before any game of
// the player's.
// The page's own state comes in `shown`: what it shows, its sounds' state and
// the game's layout, which the tests read as `Layout`.
export function install(page, shown) {
  const {showing, audioState, soundsPlaying, Layout} = shown;
  window.Layout = Layout;
  const test = {
    get state() { return showing(); },
    box: null,
    frames: 0,
    draws: [],
    audio: audioState,
    sounds: soundsPlaying,
    // {path, frame}: the game asked for this sound while making that frame
    // (the count of frames shown before it). A test empties it at will.
    plays: [],
  };
  window.wingmereTest = test;

  // The game reports which picture is drawn where, in this mode only.
  const names = new Map();
  let frameDraws = [];
  page.namePicture = (img, path) => names.set(img, path);
  page.drawn = (img, x, y) => frameDraws.push({path: names.get(img), x, y});

  // Each frame shown, told in this mode only.
  page.frameShown = () => {
    test.draws = frameDraws;
    frameDraws = [];
    test.frames++;
    if (test.onFrame) test.onFrame(test.draws);
  };
  // The sounds by their paths, as the game loads and plays them.
  const soundPaths = new Map();
  const loadSound = page.loadSound;
  page.loadSound = path => {
    const id = loadSound(path);
    soundPaths.set(id, path);
    return id;
  };
  const play = page.play;
  page.play = snd => {
    test.plays.push({path: soundPaths.get(snd), frame: test.frames});
    return play(snd);
  };
  const box = page.box;
  page.box = look => {
    test.box = look && {text: look.text, cancel: look.withCancel};
    box(look);
  };
  const waitInput = page.waitInput;
  page.waitInput = ms => {
    test.helpAt ??= performance.now();  // since the page was opened
    return waitInput(ms);
  };

  // A recorded game's bytes on their way to the game.
  let recorded = null;
  // Its size once it has arrived, -2 when it did not, -1 without one.
  page.replayFetch = async () => {
    const url = new URLSearchParams(location.search).get('replay');
    if (!url) return -1;
    try {
      const r = await fetch(url, {cache: 'no-store'});
      if (r.ok) {
        recorded = new Uint8Array(await r.arrayBuffer());
        return recorded.length;
      }
    } catch (e) {
      console.warn(`Wingmere-2: ${url}: ${e.message}`);
    }
    return -2;
  };
  // The bytes fetched, given once.
  page.replayBytes = () => {
    const bytes = recorded;
    recorded = null;
    return bytes;
  };
  // The replay is over (or was refused): the end screen says how, and the
  // tests find the drawings in wingmereTest.replay.
  page.replayed = (text, draws) => {
    test.replay = {text, draws};
    return page.ended(0, text);
  };
}
