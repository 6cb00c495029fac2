// Start-up, the page's first module: checks what the game needs from the
// browser, then fetches the game's code. Whatever fails to arrive is told
// in words a screen reader reads too, with a button that fetches it again;
// the page never waits for ever on "lädt".
import {code, hooks, nextTask, prefetch, withTries} from './files.js';
import {ready} from './page.js';
import {arrived, fail, firstWait} from './screen.js';
import {firstLanguage, text} from './texts.js';

const notArrived = file => new Promise(
  retry => fail(text('notArrived', {file}), retry));
const crashed = () => fail(text('crashed'), () => location.reload(),
                           text('reload'));

// A strip along the canvas's foot that tells what the game goes on
// without, with a button to reload the page when that may help.
function tell(words, reloadHelps) {
  let strip = document.getElementById('lost');
  if (!strip) {
    strip = document.createElement('div');
    strip.id = 'lost';
    strip.setAttribute('role', 'alert');
    strip.append(document.createElement('p'));
    document.getElementById('stage').append(strip);
  }
  strip.firstChild.textContent = words;
  if (reloadHelps && !strip.querySelector('button')) {
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.className = 'action';
    reload.textContent = text('reload');
    reload.addEventListener('click', () => location.reload());
    strip.append(reload);
  }
}

// What the game needs and this browser lacks, in words.
function lacking() {
  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (!window.AudioContext || !window.OfflineAudioContext)
    missing.push('Web Audio');
  return missing.join(text('needsAnd'));
}

// The code is fetched here rather than by Emscripten's loader, so that a
// failure is tried again, then told and fetched again when the player
// asks. It compiles where the host names it as WebAssembly (a host that
// sends another type has it compiled whole), from the moment this script
// runs: Emscripten's loader asks for it only once its own script has come
// and run, on a phone a tenth of a second or more later.
const compile = () => withTries(code.wasm, async () => {
  const r = await fetch(code.wasm);
  if (!r.ok) return null;
  if (/^application\/wasm\b/.test(r.headers.get('Content-Type')))
    return WebAssembly.compileStreaming(r);
  return WebAssembly.compile(await r.arrayBuffer());
});

async function instantiate(compiled, imports, done) {
  for (;;) {
    const module = await compiled;
    if (module) {
      // The game starts in the page's language: its texts, small beside
      // the code, came while it compiled, or are waited for here.
      await firstLanguage;
      const instance = await WebAssembly.instantiate(module, imports);
      // The game starts in a task of its own, not after the loader's.
      await nextTask();
      return done(instance, module);
    }
    await notArrived(code.wasm);
    compiled = compile();
  }
}

// Emscripten's loader script, added to the page: true once it has run,
// null when it did not arrive.
const loaderRuns = () => new Promise(resolve => {
  const script = document.createElement('script');
  script.src = code.script;
  script.onload = () => resolve(true);
  script.onerror = () => {
    script.remove();
    resolve(null);
  };
  document.body.append(script);
});

// Emscripten's loader, given the code compiled here; its script is tried
// as the files are.
function loadCode(compiled) {
  window.Module = {
    print: text => console.log(text),
    printErr: text => console.error(text),
    instantiateWasm(imports, done) {
      instantiate(compiled, imports, done).catch(e => {
        console.error(e);
        crashed();
      });
      return {};
    },
    onAbort: crashed,
  };
  withTries(code.script, loaderRuns).then(ran => ran ||
    notArrived(code.script).then(() => loadCode(compiled)));
}

function start() {
  const missing = lacking();
  if (missing) {
    fail(text('needs', {what: missing}));
    return;
  }
  // Safari before 18.4 decodes no Ogg Vorbis, the game's sounds.
  const audio = document.createElement('audio');
  if (!audio.canPlayType('audio/ogg; codecs="vorbis"'))
    tell(text('noVorbis'), false);
  hooks.arrived = arrived;
  hooks.lost = path => tell(text('soundLost', {path}), true);
  const compiled = compile();
  // The rest of the files follow the code and the help screen's pictures.
  // Once every file is in, the service worker stores the whole game for
  // the next visit, from the browser's cache rather than the network.
  prefetch(compiled, firstWait).then(() => {
    navigator.serviceWorker?.register('sw.js').catch(e => console.warn(
      text('noOffline', {error: e.message})));
  });
  ready.then(() => loadCode(compiled));
}
start();
