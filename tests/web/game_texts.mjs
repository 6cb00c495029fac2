// The game's own texts, as the game has them in each language (its
// catalogues, compiled into the native build's box_reference), so that no
// test keeps a copy of them.
import {execFileSync} from 'node:child_process';
import path from 'node:path';

const sample = process.env.WINGMERE_RECORD_SAMPLE;
const tool = process.env.WINGMERE_BOX_REFERENCE ??
             (sample && path.join(path.dirname(sample), 'box_reference'));

// The scolding for the glass pane struck with nothing collected.
export function glassText(lang = 'de') {
  if (!tool)
    throw new Error('the game\'s texts need box_reference: set ' +
                    'WINGMERE_RECORD_SAMPLE or WINGMERE_BOX_REFERENCE');
  return execFileSync(tool, ['--text', lang, '1'], {encoding: 'utf8'});
}
